// Material switch of an outlined text.
#include "ui/widgets/mTextOutline.h"

#include "engine/ui/Text.h"
#include "ui/widgets/ImageGrey.h"

// Keeps the text found on its own object and swaps that text's material; without a text, both
// setters change nothing.
void mTextOutline::Awake() { _mtex = GetComponent<engine::Text>(); }

void mTextOutline::SetTextMat(std::shared_ptr<engine::Material> _mat) {
    if (_mtex) _mtex->material = std::move(_mat);
}

void mTextOutline::ResetTextOutlineMAt() { SetTextMat(ImageGrey::MtextOutlineMat()); }
