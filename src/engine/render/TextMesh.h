// World-space text (money over towers). A line of text is characterSize * fontSize / 100 world units
// high (100 font pixels to the unit, like the sprites), before the object's scale.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Renderer {
    ENGINE_COMPONENT("TextMesh")

public:
    DrawRole drawRole() const override { return DrawRole::Text; }
    std::string text;
    Color color = Color::White();
    float characterSize = 1.0f;
    int fontSize = 48;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;

    void Configure(const Settings& s) override;
};

TextAnchor TextAnchorFromName(const std::string& name, TextAnchor fallback);

}  // namespace engine
