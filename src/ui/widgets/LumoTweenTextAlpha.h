// Fades the alpha of the canvas text on the same object between two values.
#pragma once

#include "ui/widgets/LumoTweenAlphaBase.h"

namespace engine {
class Text;
}

class LumoTweenTextAlpha : public LumoTweenAlphaBase {
    ENGINE_COMPONENT("LumoTweenTextAlpha")
public:
    engine::Text* _text = nullptr;

    /// The text, looked up (and complained about) while there is none.
    engine::Text* text();
    float GetAlpha() const;

    void DoAwake() override;
    /// Both ends become the text's alpha.
    void StartValue() override;

protected:
    bool HasProperty() override { return text() != nullptr; }
    float Value() override;
    void Put(float a) override;
    engine::Tweener TweenTo(float a, float seconds) override;
};
