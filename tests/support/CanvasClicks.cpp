// Canvas clicks for tests.
#include "support/CanvasClicks.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasWalker.h"

namespace testsupport {

// Turns a canvas element into a pointer position and plays a click there. The middle of the
// element's rectangle goes through its own transform into canvas space, then through the canvas
// placement for the current screen size. ClickOn feeds that point as a press and a release.
bool ScreenPointOf(const engine::GameObject& element, engine::Vector2& out) {
    engine::Canvas* canvas = nullptr;
    engine::Affine2D canvasFromLocal;
    const engine::RectTransform* rect = element.rectTransform();
    if (!rect || !engine::CanvasFromLocal(element, canvas, canvasFromLocal) || !canvas) return false;
    const engine::Rect r = rect->rect();
    const engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const engine::Vector2 p = engine::PlaceCanvas(*canvas, w, h).screenFromCanvas.Apply(canvasFromLocal.Apply(middle));
    // On a screen 1920 high, a viewport y of 100 becomes a pointer y of 1820.
    out = {p.x, static_cast<float>(h) - p.y};  // the viewport counts down, the pointer up
    return true;
}

bool ClickOn(const engine::GameObject& element) {
    engine::Vector2 p;
    if (!ScreenPointOf(element, p)) return false;
    engine::Input::FeedPointerDown(p);
    // The press gets a frame of its own, so the loop does not meet press and release together.
    engine::Application::RunFrame(1.0f / 60.0f);
    engine::Input::FeedPointerUp(p);
    engine::Application::RunFrame(1.0f / 60.0f);
    return true;
}

}  // namespace testsupport
