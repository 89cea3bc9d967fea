// A canvas text.
#pragma once

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT("Text")
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool outline = false;       ///< dark outline around the glyphs
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 2.0f;  ///< canvas units
    bool wrap = true;           ///< lines wider than the rectangle wrap; false: they run over

    void Configure(const Settings& s) override;
};

}  // namespace engine
