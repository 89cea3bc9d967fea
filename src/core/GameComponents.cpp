// The game's component types by name. A new component class adds its line here.
#include "core/GameComponents.h"

#include "core/GameController.h"
#include "core/LoadingScene.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "platform/MSoundManager.h"
#include "platform/PoolManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/DBManager.h"
#include "tools/ToolComponents.h"
#include "world/MapRoot.h"
#include "world/MineStation.h"
#include "world/PlaneController.h"
#include "world/PlaneItem.h"
#include "world/StationItem.h"
#include "world/TrailSortingOrder.h"
#include "world/CameraController.h"
#include "world/ShakeCamera.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    engine::RegisterEngineComponents();
    engine::RegisterAudioComponents();
    RegisterToolComponents();
    ComponentRegistry::Register<GameController>();
    ComponentRegistry::Register<LoadingScene>();
    ComponentRegistry::Register<CommonWorkFlow::PoolManager>();
    ComponentRegistry::Register<SDKSupervisorDemo>();
    ComponentRegistry::Register<DBManager>();
    ComponentRegistry::Register<CommonWorkFlow::SoundManager::MSoundManager>();
    ComponentRegistry::Register<MapRoot>();
    ComponentRegistry::Register<PlaneController>();
    ComponentRegistry::Register<PlaneItem>();
    ComponentRegistry::Register<StationItem>();
    ComponentRegistry::Register<MineStation>();
    ComponentRegistry::Register<TrailSortingOrder>();
    ComponentRegistry::Register<CameraController>();
    ComponentRegistry::Register<CommonWorkFlow::ShakeCamera>();
}
