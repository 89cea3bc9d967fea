// Text mesh settings.
#include "engine/render/TextMesh.h"

#include "engine/Instantiate.h"

namespace engine {

// Maps anchor names to TextAnchor and applies settings to a text mesh, with the current values as
// fallbacks.
TextAnchor TextAnchorFromName(const std::string& n, TextAnchor fallback) {
    static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    // The index is cast straight to the enum, so the table must keep TextAnchor's order:
    // "MiddleCenter" is found at 4, its enum value.
    for (int i = 0; i < 9; ++i)
        if (n == names[i]) return static_cast<TextAnchor>(i);
    return fallback;
}

void TextMesh::Configure(const Settings& s) {
    ConfigureRenderer(s);
    text = ReadString(s, "text", text);
    color = ReadColor(s, "color", color);
    characterSize = ReadFloat(s, "characterSize", characterSize);
    fontSize = ReadInt(s, "fontSize", fontSize);
    anchor = TextAnchorFromName(ReadString(s, "anchor"), anchor);
    bold = ReadBool(s, "bold", bold);
}

}  // namespace engine
