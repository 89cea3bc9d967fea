// Colour memo of a world text (or of a canvas text).
#include "ui/widgets/TkitTextMesh.h"

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

void TkitTextMesh::Awake() {
    if (auto* mesh = GetComponent<engine::TextMesh>()) color = mesh->color;
    else if (auto* text = GetComponent<engine::Text>()) color = text->color;
}
