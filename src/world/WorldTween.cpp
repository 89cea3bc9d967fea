// Until the tween library is in the game the end value is applied at once and the callback comes
// after the tween's duration, so everything that waits for a tween keeps its timing.
#include "world/WorldTween.h"

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

void Later(float seconds, CommonWorkFlow::Callback<> done) {
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Debug("waiting for its subsystem: the tween library (world tweens jump to their end value)");
    }
    if (!done) return;
    if (GameController::_instance) GameController::_instance->mLogicScheduler.Schedule(std::move(done), seconds, "");
    else done();
}

}  // namespace

void WorldTween::Scale(engine::Transform* obj, engine::Vector2 scale, float seconds, CommonWorkFlow::Callback<> done) {
    if (obj) obj->SetLocalScale({scale.x, scale.y, 0.0f});
    Later(seconds, std::move(done));
}

void WorldTween::MoveY(engine::Transform* obj, float dy, float seconds, CommonWorkFlow::Callback<> done) {
    if (obj) {
        engine::Vector3 p = obj->position();
        obj->SetPosition({p.x, p.y + dy, p.z});
    }
    Later(seconds, std::move(done));
}

void WorldTween::TextFade(engine::TextMesh* text, float alpha, float seconds, CommonWorkFlow::Callback<> done) {
    if (text) text->color.a = alpha;
    Later(seconds, std::move(done));
}

void WorldTween::SpriteFade(engine::SpriteRenderer* sprite, float alpha, float seconds, CommonWorkFlow::Callback<> done) {
    if (sprite) sprite->color.a = alpha;
    Later(seconds, std::move(done));
}
