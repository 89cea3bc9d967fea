// Tween shortcuts on the host's transforms and drawn components, the getter/setter tweens and the
// position shake. Each returns the tween's handle; a missing target logs an error and gives an empty
// handle. Every shortcut ties its tween to the target's object, so destroying it kills the tween.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/Math.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;
class RectTransform;
class SpriteRenderer;
class TextMesh;
class Graphic;
class CanvasGroup;
class GameObject;

// Transform.
Tweener DOScale(Transform* t, Vector3 endValue, float duration);
Tweener DOScale(Transform* t, float endValue, float duration);
/// World position.
Tweener DOMove(Transform* t, Vector3 endValue, float duration);
Tweener DOMoveX(Transform* t, float endValue, float duration);
/// World height only.
Tweener DOMoveY(Transform* t, float endValue, float duration);
Tweener DOLocalMove(Transform* t, Vector3 endValue, float duration);
Tweener DOLocalMoveX(Transform* t, float endValue, float duration);
Tweener DOLocalMoveY(Transform* t, float endValue, float duration);
/// World rotation to the Euler angles' z, the shortest way round.
Tweener DORotate(Transform* t, Vector3 endEuler, float duration);
/// Local rotation to the Euler angles' z, the shortest way round.
Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
/// Shakes the position by random offsets within `strength`, ending where it would be unshaken.
Tweener DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                        bool snapping = false, bool fadeOut = true);

// Canvas rectangles.
Tweener DOAnchorPos(RectTransform* t, Vector2 endValue, float duration);
/// Anchored position with the local depth.
Tweener DOAnchorPos3D(RectTransform* t, Vector3 endValue, float duration);

// Colour and alpha; an alpha tween leaves red, green and blue as they are.
Tweener DOFade(SpriteRenderer* r, float endAlpha, float duration);
Tweener DOColor(SpriteRenderer* r, Color endValue, float duration);
Tweener DOFade(TextMesh* r, float endAlpha, float duration);
Tweener DOColor(TextMesh* r, Color endValue, float duration);
/// Canvas image, text or any other graphic.
Tweener DOFade(Graphic* g, float endAlpha, float duration);
Tweener DOColor(Graphic* g, Color endValue, float duration);
Tweener DOFade(CanvasGroup* g, float endAlpha, float duration);

/// Kills the tweens on a transform or component, or on everything of an object (GameObject*).
int DOKill(const void* targetOrObject, bool complete = false);

namespace tweendetail {
Tweener AddValueTween(std::shared_ptr<TweenCore> core);
}

/// A tween of any float, 2D/3D vector or colour through a getter and a setter. Tie it to an object
/// with SetLink when the functions reach into one.
template <class T>
Tweener To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
           T endValue, float duration) {
    auto core = std::make_shared<ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    core->duration = duration > 0.0f ? duration : 0.0f;
    return tweendetail::AddValueTween(std::move(core));
}

}  // namespace engine
