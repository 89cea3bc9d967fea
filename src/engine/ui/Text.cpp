// Text settings.
#include "engine/ui/Text.h"

#include "engine/Instantiate.h"

namespace engine {

// Loads a text's fields from its settings, the inherited graphic ones first. Each read is handed
// the field's present value as its fallback, so the defaults set in the class hold where the
// settings say nothing.
void Text::Configure(const Settings& s) {
    ConfigureGraphic(s);
    text = ReadString(s, "text", text);
    fontSize = ReadInt(s, "fontSize", fontSize);
    // The alignment is stored as a name, not a number.
    alignment = TextAnchorFromName(ReadString(s, "alignment"), alignment);
    bold = ReadBool(s, "bold", bold);
    outline = ReadBool(s, "outline", outline);
    outlineColor = ReadColor(s, "outlineColor", outlineColor);
    outlineWidth = ReadFloat(s, "outlineWidth", outlineWidth);
    wrap = ReadBool(s, "wrap", wrap);
    lineSpacing = ReadFloat(s, "lineSpacing", lineSpacing);
    resizeTextForBestFit = ReadBool(s, "resizeTextForBestFit", resizeTextForBestFit);
    resizeTextMinSize = ReadInt(s, "resizeTextMinSize", resizeTextMinSize);
    resizeTextMaxSize = ReadInt(s, "resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine
