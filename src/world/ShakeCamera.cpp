// Camera shake through the tween library.
#include "world/ShakeCamera.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"

namespace CommonWorkFlow {

void ShakeCamera::shake(int /*ID*/) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::DOShakePosition(cam->transform(), 0.2f, {0.05f, 0.05f, 0.0f}, 10, 90.0f, false, true);
}

}  // namespace CommonWorkFlow
