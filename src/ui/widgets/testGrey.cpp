// Grey-out test switch: on, it greys every frame; off, it clears the materials.
#include "ui/widgets/testGrey.h"

#include "engine/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ImageGrey.h"

// Applies the grey-out to the image or the text in each Update while `ontest` is set.
void testGrey::Configure(const engine::Settings& s) {
    ontest = engine::ReadBool(s, "ontest", ontest);
    isText = engine::ReadBool(s, "isText", isText);
}

void testGrey::Awake() {
    image = GetComponent<engine::Image>();
    text = GetComponent<engine::Text>();
}

void testGrey::Update() {
    if (ontest) {
        if (isText) ImageGrey::OnTextGrey(text);
        else ImageGrey::OnImageGrey(image);
        return;
    }
    // Clears both materials whatever `isText` says, and does so every frame, so a material set
    // elsewhere does not last while the switch is off.
    if (image) image->material = nullptr;
    if (text) text->material = nullptr;
}
