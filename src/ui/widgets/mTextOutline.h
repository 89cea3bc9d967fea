// Lets the canvas text on the same object switch between the outline material and any other
// (the grey one, say).
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {
class Text;
}

class mTextOutline : public engine::Component {
    ENGINE_COMPONENT("mTextOutline")
public:
    engine::Text* _mtex = nullptr;

    void SetTextMat(std::shared_ptr<engine::Material> _mat);
    /// Back to the shared outline material.
    void ResetTextOutlineMAt();

    void Awake() override;
};
