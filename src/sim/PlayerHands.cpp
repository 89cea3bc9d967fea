// The scripted player's presses, taps and drags.
#include "sim/PlayerHands.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventTrigger.h"

namespace {

// The nearest object at or above `from` that takes clicks, as the canvas's pointer handling finds it.
const engine::GameObject* ClickTarget(const engine::GameObject* from) {
    // A disabled Button or EventTrigger does not end the climb, so a press on a label inside a
    // button resolves to the button's object. A null `from` skips the loop and gives null.
    for (const engine::Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        const engine::GameObject* o = t->gameObject();
        for (const auto& c : o->components())
            if (c->enabled() && (dynamic_cast<engine::Button*>(c.get()) || dynamic_cast<engine::EventTrigger*>(c.get()))) return o;
    }
    return nullptr;
}

// One enabled, non-interactable group at any level blocks the object, however permissive the
// groups nearer to it are.
bool GroupsAllow(const engine::GameObject& obj) {
    for (const engine::Transform* t = obj.transform(); t; t = t->parent())
        for (engine::CanvasGroup* g : t->gameObject()->GetComponents<engine::CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// The far edges are excluded: at width 1000, x = 999.5 is on screen and x = 1000 is not.
bool OnScreen(engine::Vector2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

}  // namespace

std::optional<engine::Vector2> PlayerHands::MiddleOf(const engine::GameObject& element) {
    const engine::RectTransform* rect = element.rectTransform();
    if (!rect) return std::nullopt;
    // The rectangle is in the element's own space and need not start at zero: x = -50 with width
    // 200 puts the middle at 50.
    const engine::Rect r = rect->rect();
    engine::Vector2 screen;
    if (!engine::LocalToScreen(element, {r.x + r.width / 2, r.y + r.height / 2}, screen)) return std::nullopt;
    return screen;
}

// The cheap state checks come first, then the geometry. Only the middle point is tested, so a
// button covered just at its edges still counts as pressable.
bool PlayerHands::CanPress(const engine::Button* button) {
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    const engine::GameObject* obj = button->gameObject();
    if (!GroupsAllow(*obj)) return false;
    const auto middle = MiddleOf(*obj);
    if (!middle || !OnScreen(*middle)) return false;
    // Something drawn over the button (another panel, a guide's mask, a video) takes the press.
    return ClickTarget(engine::CanvasInput::RaycastTop(*middle)) == obj;
}

// The click happens inside this call and bypasses the queue that Tap and Drag fill for
// BeforeFrame.
bool PlayerHands::Press(engine::Button* button) {
    if (!CanPress(button)) return false;
    button->Click();
    return true;
}

std::optional<engine::Vector2> PlayerHands::ScreenOf(engine::Vector3 world) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    const engine::Vector2 p{s.x, s.y};
    if (!OnScreen(p)) return std::nullopt;
    return p;
}

bool PlayerHands::ReachesMap(engine::Vector2 screen) {
    return OnScreen(screen) && engine::CanvasInput::RaycastTop(screen) == nullptr;
}

// Samples the column at hundredths of the height, walking outwards from the middle until a sample
// is covered, so the band is one unbroken stretch. At height 1000 with bars below 120 and from 850
// up, it returns 120 and 840. A covered middle gives none.
std::optional<std::pair<float, float>> PlayerHands::MapBand(float x) {
    constexpr int kSteps = 100;
    const float h = static_cast<float>(engine::Screen::height());
    const auto open = [&](int i) { return ReachesMap({x, h * static_cast<float>(i) / kSteps}); };
    int low = kSteps / 2, high = kSteps / 2;
    if (!open(low)) return std::nullopt;
    while (low > 0 && open(low - 1)) --low;
    while (high < kSteps - 1 && open(high + 1)) ++high;
    return std::make_pair(h * static_cast<float>(low) / kSteps, h * static_cast<float>(high) / kSteps);
}

engine::GameObject* PlayerHands::PickedAt(engine::Vector2 screen) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    engine::Collider2D* c = engine::Physics2D::OverlapPoint({w.x, w.y});
    return c ? c->gameObject() : nullptr;
}

namespace {

std::string Point(engine::Vector2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

}  // namespace

// Down and up are separate steps, so the tap takes two BeforeFrame calls.
void PlayerHands::Tap(engine::Vector2 screen) {
    if (recorder_) recorder_("tap " + Point(screen));
    steps_.push_back({Kind::Down, screen});
    steps_.push_back({Kind::Up, screen});
    ++gestures_;
}

// Only the press is queued; the moves and the release come from the drag fields once the queue is
// empty. A `maxFrames` of 3 gives the press, two moves, then the release two steps from `from`.
void PlayerHands::Drag(engine::Vector2 from, engine::Vector2 step, int maxFrames, std::function<bool()> done) {
    if (recorder_) recorder_("drag from " + Point(from) + " by " + Point(step) + " a frame for up to " + std::to_string(maxFrames) + " frames");
    steps_.push_back({Kind::Down, from});
    dragAt_ = from;
    dragStep_ = step;
    dragFrames_ = maxFrames;
    dragDone_ = std::move(done);
    ++gestures_;
}

void PlayerHands::Cancel() {
    steps_.clear();
    dragFrames_ = 0;
    dragDone_ = nullptr;
}

// Feeds at most one pointer event per call, queued steps before drag movement.
void PlayerHands::BeforeFrame() {
    if (!steps_.empty()) {
        const Step s = steps_.front();
        steps_.pop_front();
        if (s.kind == Kind::Down) engine::Input::FeedPointerDown(s.at);
        else engine::Input::FeedPointerUp(s.at);
        return;
    }
    if (dragFrames_ <= 0) return;
    // The test runs before the move, so the release lands where the pointer last was. If `done`
    // already holds after the press, the drag ends without moving. An empty `done` leaves the
    // frame count as the only limit.
    if (--dragFrames_ == 0 || (dragDone_ && dragDone_())) {
        dragFrames_ = 0;
        dragDone_ = nullptr;
        engine::Input::FeedPointerUp(dragAt_);
        return;
    }
    dragAt_ = dragAt_ + dragStep_;
    engine::Input::FeedPointerMove(dragAt_);
}
