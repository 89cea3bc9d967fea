// The game object's tween helpers (one-off scales, moves and fades with a completion callback) and
// the backward/stop helpers of animation clips.
#include "core/GameController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace {

// No ease is set: the library's default applies.
void Finish(engine::Tweener tween, CommonWorkFlow::Callback<> callback) {
    // An empty callback is not attached, so the tween simply ends.
    if (callback) tween.OnComplete(std::move(callback));
}

// Accepts either the wanted component itself or another component on the same object: the cast is
// tried first, then the object is searched. Null goes in and comes out as null, which Missing then
// reports.
template <class T> T* Find(engine::Component* obj) {
    if (!obj) return nullptr;
    if (auto* t = dynamic_cast<T*>(obj)) return t;
    return obj->GetComponent<T>();
}

// True means there is no target and the caller must return. The tween helpers then leave without
// running their completion callback, unlike PlayBackwardAnimation, which runs it even when there
// is nothing to play.
bool Missing(const void* target, const char* helper) {
    if (target) return false;
    engine::Log::Error(std::string(helper) + ": nothing to tween");
    return true;
}

}  // namespace

void GameController::DoScale(engine::GameObject* obj, engine::Vector2 scale, float timer,
                             CommonWorkFlow::Callback<> _callback) {
    // A null object is passed on as a null Transform pointer, so the overload below does the one
    // check and logs the error for both. The conditional has the type Transform*, which is what
    // selects that overload.
    DoScale(obj ? obj->transform() : nullptr, scale, timer, std::move(_callback));
}

void GameController::DoScale(engine::Transform* obj, engine::Vector2 scale, float timer,
                             CommonWorkFlow::Callback<> _callback) {
    if (Missing(obj, "DoScale")) return;
    Finish(engine::DOScale(obj, engine::Vector3{scale.x, scale.y, 0.0f}, timer), std::move(_callback));
}

void GameController::DoMoveY(engine::GameObject* obj, float vec2Y, float timer, CommonWorkFlow::Callback<> _callBack) {
    DoMoveY(obj ? obj->transform() : nullptr, vec2Y, timer, std::move(_callBack));
}

void GameController::DoMoveY(engine::Transform* obj, float vec2Y, float timer, CommonWorkFlow::Callback<> _callBack) {
    if (Missing(obj, "DoMoveY")) return;
    // The end height is worked out once, at the call: an object at 2 with vec2Y 1.5 goes to 3.5. A
    // second call while the first is still running starts from the height reached so far, so the
    // two distances do not add up exactly.
    Finish(engine::DOMoveY(obj, obj->position().y + vec2Y, timer), std::move(_callBack));
}

void GameController::DoMove(engine::GameObject* obj, engine::Vector2 endPos, float timer,
                            CommonWorkFlow::Callback<> _callBack) {
    DoMove(obj ? obj->transform() : nullptr, endPos, timer, std::move(_callBack));
}

void GameController::DoMove(engine::Transform* obj, engine::Vector2 endPos, float timer,
                            CommonWorkFlow::Callback<> _callBack) {
    if (Missing(obj, "DoMove")) return;
    // The end position has z 0, so an object kept at another depth is drawn to 0 along the way as
    // well.
    Finish(engine::DOMove(obj, engine::Vector3{endPos.x, endPos.y, 0.0f}, timer), std::move(_callBack));
}

void GameController::DoTextFade(engine::Component* obj, float alpha, float timer, CommonWorkFlow::Callback<> _callBack) {
    auto* text = Find<engine::TextMesh>(obj);
    if (Missing(text, "DoTextFade")) return;
    Finish(engine::DOFade(text, alpha, timer), std::move(_callBack));
}

void GameController::DoSpriteFade(engine::Component* obj, float alpha, float timer,
                                  CommonWorkFlow::Callback<> _callBack) {
    auto* sprite = Find<engine::SpriteRenderer>(obj);
    if (Missing(sprite, "DoSpriteFade")) return;
    Finish(engine::DOFade(sprite, alpha, timer), std::move(_callBack));
}

void GameController::DoImageFade(engine::Component* obj, float alpha, float timer,
                                 CommonWorkFlow::Callback<> _callBack) {
    auto* image = Find<engine::Image>(obj);
    if (Missing(image, "DoImageFade")) return;
    // The cast to Graphic picks the DOFade overload for canvas graphics.
    engine::Tweener t = engine::DOFade(static_cast<engine::Graphic*>(image), alpha, timer);
    t.SetAutoKill(false);
    Finish(t, std::move(_callBack));
}

void GameController::PlayBackwardAnimation(engine::Animation* animation, const std::string& animationName,
                                           CommonWorkFlow::Callback<> _callBack) {
    if (!animation || animationName.empty()) {
        // With no animation or no name the step counts as finished, and the callback runs inside
        // this call rather than later.
        if (_callBack) _callBack();
        return;
    }
    engine::AnimationClip* clip = animation->GetClip(animationName);
    if (!clip) {
        // Nothing to play: the caller still gets on with what follows.
        engine::Log::Error("PlayBackwardAnimation: no clip " + animationName);
        if (_callBack) _callBack();
        return;
    }
    const float length = clip->length;
    // Play the named clip from its end at speed -1, leaving the default clip as it was.
    const int keepDefault = animation->defaultClip;
    // Play starts the default clip, so the default is pointed at the named clip for the length of
    // that call. The clip is recognised by its address, because defaultClip is an index and
    // GetClip returns a pointer.
    for (std::size_t i = 0; i < animation->clips.size(); ++i)
        if (&animation->clips[i] == clip) animation->defaultClip = static_cast<int>(i);
    animation->speed = -1.0f;
    // Start time and speed are set before Play; running backwards from time 0 would leave nothing
    // to show.
    animation->time = length;
    animation->Play();
    animation->defaultClip = keepDefault;
    // The end is timed by the logic scheduler, not reported by the animation: a clip of 0.5
    // seconds calls back after 0.5 seconds, and StopAnimation does not cancel that call.
    if (_callBack) mLogicScheduler.Schedule(std::move(_callBack), length, "");
}

void GameController::StopAnimation(engine::Animation* animation, const std::string& animationName) {
    if (!animation || animationName.empty()) return;
    engine::AnimationClip* clip = animation->GetClip(animationName);
    if (!clip) {
        engine::Log::Error("StopAnimation: no clip " + animationName);
        return;
    }
    // The host keeps one time and speed for the playing clip: the named clip held at its start,
    // or the default clip from its start at its normal speed when that is another clip.
    const bool same = animation->clip() == clip;
    animation->time = 0.0f;
    // Speed 0 freezes the named clip on its first frame. For another clip the speed goes back to
    // 1, which also undoes the -1 that PlayBackwardAnimation leaves behind.
    animation->speed = same ? 0.0f : 1.0f;
    animation->Play();
}
