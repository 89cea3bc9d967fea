// Pointer events on the canvas. A press goes to the nearest object at or above the hit graphic that
// handles presses (an event trigger or a control); the click goes to the nearest one that handles
// clicks (an event trigger or a button) when the release finds that same one. Pressed objects are
// checked for being alive before every later use, since a handler may destroy them.
#include "engine/ui/CanvasInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

struct State {
    GameObject* press = nullptr;   ///< receives the pointer-up
    GameObject* click = nullptr;   ///< click handler found at the press
    GameObject* drag = nullptr;    ///< slider being dragged
    Vector2 lastPosition{};
    GameObject* scroll = nullptr;  ///< scroll view under the press
    Vector2 pressPosition{};
    bool scrolling = false;        ///< the press became a scroll drag (and will not click)
};

// A press that moves this far (pixels) drags its scroll view instead of clicking.
constexpr float kScrollThreshold = 12.0f;

State& S() {
    static State s;
    return s;
}

bool Contains(const GameObject* root, const GameObject* target) {
    if (root == target) return true;
    for (Transform* c : root->transform()->children())
        if (Contains(c->gameObject(), target)) return true;
    return false;
}

// Whether an object pointer still names a live, active object.
bool Alive(const GameObject* obj) {
    if (!obj) return false;
    for (GameObject* r : World::Get().roots())
        if (r && Contains(r, obj)) return !obj->destroyed() && obj->activeInHierarchy();
    return false;
}

bool HandlesPress(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<EventTrigger*>(c.get()) || dynamic_cast<Selectable*>(c.get())) return true;
    }
    return false;
}

bool HandlesClick(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<EventTrigger*>(c.get()) || dynamic_cast<Button*>(c.get()) || dynamic_cast<Toggle*>(c.get())) return true;
    }
    return false;
}

template <class Pred> GameObject* FindUp(GameObject* from, Pred pred) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (pred(*o)) return o;
    }
    return nullptr;
}

// Canvas groups above (and on) the object allow interaction.
bool GroupsAllow(const GameObject& obj) {
    for (const Transform* t = obj.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// The handlers of one object, in component order (a handler may add components meanwhile).
std::vector<Component*> Handlers(GameObject* obj) {
    std::vector<Component*> out;
    for (const auto& c : obj->components())
        if (c->enabled() && (dynamic_cast<EventTrigger*>(c.get()) || dynamic_cast<Selectable*>(c.get()))) out.push_back(c.get());
    return out;
}

void Raise(GameObject* obj, EventTriggerType type, PointerEventData& data) {
    for (EventTrigger* t : obj->GetComponents<EventTrigger>())
        if (t->enabled()) t->Raise(type, &data);
}

void DragSlider(Slider& slider, Vector2 screen) {
    Canvas* canvas = nullptr;
    Affine2D canvasFromLocal;
    RectTransform* rt = slider.rectTransform();
    if (!rt || !CanvasFromLocal(*slider.gameObject(), canvas, canvasFromLocal)) return;
    CanvasPlacement place = PlaceCanvas(*canvas, Screen::width(), Screen::height());
    Vector2 pixel{screen.x, static_cast<float>(Screen::height()) - screen.y};
    Vector2 local = (place.screenFromCanvas * canvasFromLocal).Inverse().Apply(pixel);
    Rect r = rt->rect();
    if (r.width <= 0.0f) return;
    float t = math::Clamp01((local.x - r.x) / r.width);
    slider.SetValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

bool HasScrollView(const GameObject& o) {
    auto* s = o.GetComponent<ScrollRect>();
    return s && s->enabled();
}

// A screen movement in the canvas units of the scroll view's content.
Vector2 ScrollDelta(ScrollRect& scroll, Vector2 from, Vector2 to) {
    Canvas* canvas = nullptr;
    Affine2D canvasFromLocal;
    const GameObject* space = scroll.content && scroll.content->parent() ? scroll.content->parent()->gameObject() : scroll.gameObject();
    if (!CanvasFromLocal(*space, canvas, canvasFromLocal)) return {};
    CanvasPlacement place = PlaceCanvas(*canvas, Screen::width(), Screen::height());
    const Affine2D localFromPixel = (place.screenFromCanvas * canvasFromLocal).Inverse();
    const float h = static_cast<float>(Screen::height());
    return localFromPixel.Apply({to.x, h - to.y}) - localFromPixel.Apply({from.x, h - from.y});
}

// Drags the scroll view under the press once the pointer has moved far enough.
void FollowScroll(State& st, Vector2 pos) {
    if (!st.scroll || !Alive(st.scroll)) {
        st.scroll = nullptr;
        return;
    }
    auto* scroll = st.scroll->GetComponent<ScrollRect>();
    if (!scroll || !scroll->enabled() || !GroupsAllow(*st.scroll)) return;
    if (!st.scrolling) {
        const Vector2 moved = pos - st.pressPosition;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < kScrollThreshold) return;
        st.scrolling = true;
        st.click = nullptr;
        if (st.press && Alive(st.press)) {
            for (Selectable* s : st.press->GetComponents<Selectable>()) s->pressed = false;
        }
        scroll->OnBeginDrag();
        scroll->OnDrag(ScrollDelta(*scroll, st.pressPosition, pos));
        return;
    }
    scroll->OnDrag(ScrollDelta(*scroll, st.lastPosition, pos));
}

void SetPressed(GameObject* obj, bool pressed) {
    for (Selectable* s : obj->GetComponents<Selectable>()) s->pressed = pressed && s->interactable && s->enabled();
}

}  // namespace

GameObject* CanvasInput::RaycastTop(Vector2 screen) {
    GameObject* top = nullptr;
    const Vector2 pixel{screen.x, static_cast<float>(Screen::height()) - screen.y};
    for (Canvas* canvas : Canvas::RootCanvases()) {
        CanvasPlacement place = PlaceCanvas(*canvas, Screen::width(), Screen::height());
        Vector2 p = place.screenFromCanvas.Inverse().Apply(pixel);  // canvas space
        WalkCanvas(*canvas, false, [&](const CanvasNode& node) {
            if (!node.rect || !node.blocksRaycasts) return;
            if (node.clipped && !node.clip.Contains(p)) return;
            const std::uint32_t kinds = CanvasKinds(*node.object);
            if (!(kinds & kHasGraphic)) return;
            bool catches = false;
            node.object->ForEachComponent<Graphic>([&](Graphic* g) { catches = catches || (g->enabled() && g->raycastTarget); });
            if (!catches) return;
            Vector2 local = node.canvasFromLocal.Inverse().Apply(p);
            if (!node.localRect.Contains(local)) return;
            if (kinds & kHasRaycastFilter)
                for (const auto& c : node.object->components())
                    if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get()); filter && c->enabled())
                        if (!filter->IsRaycastLocationValid(screen, canvas->worldCamera)) return;
            top = node.object;  // later in the walk draws on top
        });
    }
    return top;
}

void CanvasInput::ProcessFrame() {
    State& st = S();
    const Vector2 pos = Input::mousePosition();
    const bool touching = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) || Input::GetMouseButtonDown(0);
    // A pointer that rests with nothing pressed changes nothing, and the over-a-control flag is read
    // only while a finger is down, when the walk is made again: every canvas is walked only when
    // it matters (a simulation runs thousands of frames a second with the pointer at rest).
    if (!touching && pos.x == st.lastPosition.x && pos.y == st.lastPosition.y && !st.press && !st.drag && !st.scroll) return;
    GameObject* hit = RaycastTop(pos);
    Input::SetPointerOverUI(hit != nullptr);
    PointerEventData data{pos, pos - st.lastPosition};
    const Vector2 previous = st.lastPosition;
    st.lastPosition = pos;
    // No press in progress: nothing to remember.
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
        st.press = st.click = st.drag = st.scroll = nullptr;
        st.scrolling = false;
    }

    if (Input::GetMouseButtonDown(0)) {
        st = State{};
        st.lastPosition = st.pressPosition = pos;
        if (hit) {
            st.scroll = FindUp(hit, HasScrollView);
            GameObject* pressHandler = FindUp(hit, HandlesPress);
            GameObject* clickHandler = FindUp(hit, HandlesClick);
            st.press = pressHandler ? pressHandler : clickHandler;
            st.click = clickHandler;
            if (st.press) {
                bool allowed = GroupsAllow(*st.press);
                if (allowed) SetPressed(st.press, true);
                Raise(st.press, EventTriggerType::PointerDown, data);
                if (allowed && Alive(st.press))
                    if (Slider* slider = st.press->GetComponent<Slider>(); slider && slider->enabled() && slider->interactable) {
                        st.drag = st.press;
                        DragSlider(*slider, pos);
                    }
            }
        }
        return;
    }
    if (Input::GetMouseButton(0) && st.drag) {
        if (!Alive(st.drag)) st.drag = nullptr;
        else if (Slider* slider = st.drag->GetComponent<Slider>(); slider && slider->interactable && GroupsAllow(*st.drag))
            DragSlider(*slider, pos);
        return;
    }
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0) && st.scroll) {
        st.lastPosition = previous;
        FollowScroll(st, pos);
        st.lastPosition = pos;
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        GameObject* press = st.press;
        GameObject* click = st.click;
        if (st.scroll && Alive(st.scroll) && st.scrolling)
            if (auto* scroll = st.scroll->GetComponent<ScrollRect>()) scroll->OnEndDrag();
        st.press = st.click = st.drag = st.scroll = nullptr;
        st.scrolling = false;
        if (press && Alive(press)) {
            SetPressed(press, false);
            Raise(press, EventTriggerType::PointerUp, data);
        }
        if (!click || !hit || FindUp(hit, HandlesClick) != click || !Alive(click)) return;
        const bool allowed = GroupsAllow(*click);
        for (Component* c : Handlers(click)) {
            if (auto* t = dynamic_cast<EventTrigger*>(c)) t->Raise(EventTriggerType::PointerClick, &data);
            else if (auto* b = dynamic_cast<Button*>(c); b && allowed) b->Click();
            else if (auto* tg = dynamic_cast<Toggle*>(c); tg && allowed) tg->Click();
            if (!Alive(click)) return;  // a handler closed its own panel
        }
    }
}

void CanvasInput::Reset() { S() = State{}; }

void CanvasInput::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Application::AddEarlyHook([](float) { ProcessFrame(); });
}

}  // namespace engine
