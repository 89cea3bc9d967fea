// Fades the alpha of the canvas text on the same object between two values.
#pragma once

#include "ui/widgets/DoTweener.h"

namespace engine {
class Text;
}

class LumoTweenTextAlpha : public DoTweener {
    ENGINE_COMPONENT("LumoTweenTextAlpha")
public:
    float StartAlpha = 0.0f;
    float EndAlpha = 0.0f;
    float durtion = 1.0f;  ///< seconds of one tween
    bool Forward = true;   ///< the last play direction
    engine::Text* _text = nullptr;

    /// The text, looked up (and complained about) while there is none.
    engine::Text* text();
    float GetAlpha() const;

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    void StartValue() override;
    void EndValue() override;
    void SetAlpha(float startalpha, float alpha, float animTime, Style style) override;
    void Configure(const engine::Settings& s) override;
};
