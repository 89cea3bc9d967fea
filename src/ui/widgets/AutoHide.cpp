// Auto-hide through a one-shot entry of the game object's scheduler.
#include "ui/widgets/AutoHide.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"

namespace CommonWorkFlow {

// Books a delayed hide with the shared scheduler whenever the component is enabled, using the
// configured delay.
void AutoHide::Configure(const engine::Settings& s) { hideTime = engine::ReadFloat(s, "hideTime", hideTime); }

void AutoHide::OnEnable() {
    GameController* gc = GameController::_instance;
    if (!gc) {
        engine::Log::Warning("AutoHide: no game object to schedule the hide on");
        return;
    }
    // The scheduled callback may outlast this component, so it holds a weak token. That token is
    // tested before obj, a raw pointer, is touched.
    std::weak_ptr<int> alive = alive_;
    engine::GameObject* obj = gameObject();
    gc->mLogicScheduler.Schedule(
        [alive, obj] {
            if (alive.expired() || obj->destroyed()) return;
            obj->SetActive(false);
        },
        hideTime, "");
}

}  // namespace CommonWorkFlow
