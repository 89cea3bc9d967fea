// The shortcuts: each builds a value tween over one property and ties it to the target's object.
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Builds tweens over properties of transforms, renderers and canvas items and registers them with
// the manager. A shortcut checks its target, then passes a getter, a setter and an end value to
// Make, which fills a ValueTween; the position shake fills a ShakeTween itself. The lambdas
// capture raw pointers, so they rely on the link to the owning object to stop the tween when that
// object is destroyed. No state is kept here; the running list belongs to the manager.
bool Missing(const void* target, const char* what) {
    if (target) return false;
    Log::Error(std::string(what) + ": no target to tween");
    return true;
}

// T is named explicitly by callers because it cannot be deduced from lambdas. The target and the
// owner are stored separately, so a tween can be found through the component or through its whole
// object.
template <class T>
Tweener Make(const void* target, GameObject* owner, std::function<T()> get, std::function<void(T)> set, T end,
             float duration, std::function<void(T&, T&)> onStartup = nullptr) {
    auto core = std::make_shared<ValueTween<T>>();
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->endValue = end;
    core->onStartup = std::move(onStartup);
    // Negative durations, and NaN, become 0; such a tween completes on its first advance after any
    // delay.
    core->duration = duration > 0.0f ? duration : 0.0f;
    core->target = target;
    core->link = owner;
    return TweenManager::Instance().Add(std::move(core));
}

/// End angle moved by whole turns so the rotation takes the shorter way.
void Shortest(float& start, float& end) {
    // fmod keeps the sign and leaves a difference within one turn. From 350 to 10 it gives -340,
    // which becomes 20, so the end is 370 and the rotation runs forward through 360.
    float delta = std::fmod(end - start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // A difference of exactly 180 or -180 is left alone, so a half turn keeps the direction of its
    // sign.
    if (delta < -180.0f) delta += 360.0f;
    end = start + delta;
}

}  // namespace

namespace tweendetail {
// Lets the To template in the header register tweens without including the manager.
Tweener AddValueTween(std::shared_ptr<TweenCore> core) { return TweenManager::Instance().Add(std::move(core)); }
}  // namespace tweendetail

Tweener DOScale(Transform* t, Vector3 endValue, float duration) {
    if (Missing(t, "DOScale")) return {};
    return Make<Vector3>(t, t->gameObject(), [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                         endValue, duration);
}

// Sets all three axes, z included; the null check happens in the vector overload.
Tweener DOScale(Transform* t, float endValue, float duration) {
    return DOScale(t, Vector3{endValue, endValue, endValue}, duration);
}

// Writes all three axes on each update, so it overrides a single-axis move running on the same
// transform; combine DOMoveX and DOMoveY to drive the axes separately.
Tweener DOMove(Transform* t, Vector3 endValue, float duration) {
    if (Missing(t, "DOMove")) return {};
    return Make<Vector3>(t, t->gameObject(), [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                         endValue, duration);
}

Tweener DOMoveX(Transform* t, float endValue, float duration) {
    if (Missing(t, "DOMoveX")) return {};
    return Make<float>(t, t->gameObject(), [t] { return t->position().x; },
                       [t](float v) {
                           // The position is read again on each update, so only x is replaced and
                           // changes made to y and z by other code survive.
                           Vector3 p = t->position();
                           p.x = v;
                           t->SetPosition(p);
                       },
                       endValue, duration);
}

Tweener DOMoveY(Transform* t, float endValue, float duration) {
    if (Missing(t, "DOMoveY")) return {};
    return Make<float>(t, t->gameObject(), [t] { return t->position().y; },
                       [t](float v) {
                           // Same read-modify-write as DOMoveX, which lets an x and a y tween run
                           // together with different durations or eases.
                           Vector3 p = t->position();
                           p.y = v;
                           t->SetPosition(p);
                       },
                       endValue, duration);
}

// Works in the parent's space, so the end value is relative to the parent and the object still
// follows it while tweening.
Tweener DOLocalMove(Transform* t, Vector3 endValue, float duration) {
    if (Missing(t, "DOLocalMove")) return {};
    return Make<Vector3>(t, t->gameObject(), [t] { return t->localPosition(); },
                         [t](Vector3 v) { t->SetLocalPosition(v); }, endValue, duration);
}

Tweener DOLocalMoveX(Transform* t, float endValue, float duration) {
    if (Missing(t, "DOLocalMoveX")) return {};
    return Make<float>(t, t->gameObject(), [t] { return t->localPosition().x; },
                       [t](float v) {
                           // Reading the current local position first leaves local y and z to
                           // whatever else drives them.
                           Vector3 p = t->localPosition();
                           p.x = v;
                           t->SetLocalPosition(p);
                       },
                       endValue, duration);
}

Tweener DOLocalMoveY(Transform* t, float endValue, float duration) {
    if (Missing(t, "DOLocalMoveY")) return {};
    return Make<float>(t, t->gameObject(), [t] { return t->localPosition().y; },
                       [t](float v) {
                           // Only local y changes; the other two axes are written back as just
                           // read.
                           Vector3 p = t->localPosition();
                           p.y = v;
                           t->SetLocalPosition(p);
                       },
                       endValue, duration);
}

// Only z of the angles is used; x and y are ignored. Shortest is passed as the startup hook
// because it needs the start angle, which is not yet known when the tween is created.
Tweener DORotate(Transform* t, Vector3 endEuler, float duration) {
    if (Missing(t, "DORotate")) return {};
    return Make<float>(t, t->gameObject(), [t] { return t->eulerZ(); }, [t](float v) { t->SetEulerZ(v); }, endEuler.z,
                       duration, Shortest);
}

// The counterpart of DORotate on the local angle, with the same handling of the end angle.
Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration) {
    if (Missing(t, "DOLocalRotate")) return {};
    return Make<float>(t, t->gameObject(), [t] { return t->localEulerZ(); }, [t](float v) { t->SetLocalEulerZ(v); },
                       endEuler.z, duration, Shortest);
}

// Fills a ShakeTween directly instead of using Make, since a shake has no end value.
Tweener DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                        bool fadeOut) {
    if (Missing(t, "DOShakePosition")) return {};
    auto core = std::make_shared<ShakeTween>();
    // Getter and setter must use the same space, here world, because the shake adds its offset to
    // what it reads and writes the sum back.
    core->getter = [t] { return t->position(); };
    core->setter = [t](Vector3 v) { t->SetPosition(v); };
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    core->duration = duration > 0.0f ? duration : 0.0f;
    // Set explicitly so the manager does not put its default ease here; the shake itself follows
    // linear progress.
    core->ease = Ease::Linear;
    core->target = t;
    core->link = t->gameObject();
    return TweenManager::Instance().Add(std::move(core));
}

// The anchored position is a plain field, so the setter assigns it directly.
Tweener DOAnchorPos(RectTransform* t, Vector2 endValue, float duration) {
    if (Missing(t, "DOAnchorPos")) return {};
    return Make<Vector2>(t, t->gameObject(), [t] { return t->anchoredPosition; },
                         [t](Vector2 v) { t->anchoredPosition = v; }, endValue, duration);
}

// Combines two sources into one vector: x and y come from the anchored position, z from the local
// position.
Tweener DOAnchorPos3D(RectTransform* t, Vector3 endValue, float duration) {
    if (Missing(t, "DOAnchorPos3D")) return {};
    return Make<Vector3>(t, t->gameObject(),
                         [t] { return Vector3{t->anchoredPosition.x, t->anchoredPosition.y, t->localPosition().z}; },
                         [t](Vector3 v) {
                             t->anchoredPosition = {v.x, v.y};
                             // Local x and y are read back and rewritten unchanged, so only the
                             // depth is altered through the transform.
                             Vector3 p = t->localPosition();
                             p.z = v.z;
                             t->SetLocalPosition(p);
                         },
                         endValue, duration);
}

// Touches only alpha, so colour changes made elsewhere during the fade are kept.
Tweener DOFade(SpriteRenderer* r, float endAlpha, float duration) {
    if (Missing(r, "DOFade")) return {};
    return Make<float>(r, r->gameObject(), [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha,
                       duration);
}

// Drives alpha as well as red, green and blue, so running it beside DOFade on the same renderer
// makes both write alpha.
Tweener DOColor(SpriteRenderer* r, Color endValue, float duration) {
    if (Missing(r, "DOColor")) return {};
    return Make<Color>(r, r->gameObject(), [r] { return r->color; }, [r](Color c) { r->color = c; }, endValue,
                       duration);
}

Tweener DOFade(TextMesh* r, float endAlpha, float duration) {
    if (Missing(r, "DOFade")) return {};
    return Make<float>(r, r->gameObject(), [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha,
                       duration);
}

Tweener DOColor(TextMesh* r, Color endValue, float duration) {
    if (Missing(r, "DOColor")) return {};
    return Make<Color>(r, r->gameObject(), [r] { return r->color; }, [r](Color c) { r->color = c; }, endValue,
                       duration);
}

Tweener DOFade(Graphic* g, float endAlpha, float duration) {
    if (Missing(g, "DOFade")) return {};
    return Make<float>(g, g->gameObject(), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha,
                       duration);
}

Tweener DOColor(Graphic* g, Color endValue, float duration) {
    if (Missing(g, "DOColor")) return {};
    return Make<Color>(g, g->gameObject(), [g] { return g->color; }, [g](Color c) { g->color = c; }, endValue,
                       duration);
}

// Fades the group's own alpha value, leaving the colours of individual graphics untouched.
Tweener DOFade(CanvasGroup* g, float endAlpha, float duration) {
    if (Missing(g, "DOFade")) return {};
    return Make<float>(g, g->gameObject(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha,
                       duration);
}

// Matches by address against both target and link: a component pointer reaches only its own
// tweens, while the object pointer reaches those of all its components. Null kills nothing and
// returns 0.
int DOKill(const void* targetOrObject, bool complete) { return TweenManager::Instance().Kill(targetOrObject, complete); }

}  // namespace engine
