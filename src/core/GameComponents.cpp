// The game's component types by name. A new component class adds its line here.
#include "core/GameComponents.h"

#include "core/GameController.h"
#include "core/LoadingScene.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "platform/DesktopShortcuts.h"
#include "platform/MSoundManager.h"
#include "platform/PoolManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/AndroidSDKMsgHandler.h"
#include "platform/WebRequestMonitor.h"
#include "platform/native/AdOverlay.h"
#include "platform/native/DesktopNativeHost.h"
#include "state/DBManager.h"
#include "tools/ToolComponents.h"
#include "world/MapRoot.h"
#include "world/MineStation.h"
#include "world/MonsterItem.h"
#include "world/PlaneController.h"
#include "world/PlaneItem.h"
#include "world/StationItem.h"
#include "world/SuperPlaneItem.h"
#include "world/TrailSortingOrder.h"
#include "world/CameraController.h"
#include "world/ShakeCamera.h"
#include "ui/widgets/DoTweener.h"
#include "ui/widgets/LumoTweenAlpha.h"
#include "ui/widgets/LumoTweenTextAlpha.h"
#include "ui/widgets/LumoTweenSpriteAlpha.h"
#include "ui/widgets/LumoTweenSpriteColor.h"
#include "ui/widgets/LumoTweenLocalPosition.h"
#include "ui/widgets/LumoTweenPosition.h"
#include "ui/widgets/LumoTweenLocalRotation.h"
#include "ui/widgets/LumoTweenRectTranPosition.h"
#include "ui/widgets/LumoTweenScale.h"
#include "ui/widgets/mTextOutline.h"
#include "ui/widgets/UICanvasAdptiveCom.h"
#include "ui/widgets/SelfAdaption.h"
#include "ui/widgets/TKitBaseSprite.h"
#include "ui/widgets/TkitTextMesh.h"
#include "ui/widgets/testGrey.h"
#include "ui/widgets/AnimatorHelper.h"
#include "ui/widgets/Animator_Effect_hide.h"
#include "ui/widgets/AutoHide.h"
#include "ui/framework/BaseView.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/scroll/example/ExampleCell.h"
#include "ui/scroll/example/ExampleTableController.h"
#include "ui/guide/CircleGuidanceController.h"
#include "ui/guide/GuidanceEventPenetrate.h"
#include "ui/guide/UINewPlayerGuidePanel.h"
#include "ui/panels/CenterInfo_Airport.h"
#include "ui/panels/PlaneInfoItem.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UIOffLinePanel.h"
#include "ui/panels/UILevelUpAwardPanel.h"
#include "ui/panels/UIDoubleBuffPanel.h"
#include "ui/panels/UISpeedUpBuffPanel.h"
#include "ui/panels/UISuperPanelPanel.h"
#include "ui/panels/UIMonsterBonusPanel.h"
#include "ui/panels/UILoadingAdsPanel.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/panels/BuffItem.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"
#include "ui/panels/EUAgreement.h"
#include "ui/panels/UICrossExtensionPanel.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UIMaskPanel.h"
#include "ui/panels/UISettingPanel.h"
#include "ui/panels/UIStatisticsPanel.h"

// Fills engine::ComponentRegistry with the engine's, the audio, the tools' and then the game's own
// component classes, one call for each game class. A caller runs it before anything looks a
// component up by name: BuildWorld in the benchmarks does so ahead of its first prefab template
// and scene load. BuildWorld also calls it on every run, so building two worlds in one process
// registers each type twice, and the registry has to bear that. The calls pass nothing to one
// another; what they share is the registry.
void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // These three calls bring in whole groups from functions of their own, so a new engine, audio
    // or tool component belongs in its group's function and not in the list below.
    engine::RegisterEngineComponents();
    engine::RegisterAudioComponents();
    RegisterToolComponents();
    // Register takes no name argument, so the type is all the registry has to derive one from;
    // renaming a class can therefore break data that refers to it by its old name. A new line also
    // needs the class's header among the includes above.
    ComponentRegistry::Register<GameController>();
    ComponentRegistry::Register<LoadingScene>();
    // The using-declaration above covers ComponentRegistry alone, so classes inside CommonWorkFlow
    // are written with their full namespace, while the game's global classes stand bare.
    ComponentRegistry::Register<CommonWorkFlow::PoolManager>();
    ComponentRegistry::Register<SDKSupervisorDemo>();
    // No platform condition surrounds this list: the Android message handler and the desktop host
    // below are registered in every build, whichever of them that build goes on to use.
    ComponentRegistry::Register<CommonWorkFlow::SDKManager::AndroidSDKMsgHandler>();
    ComponentRegistry::Register<CommonWorkFlow::WebRequestMonitor>();
    ComponentRegistry::Register<DesktopNativeHost>();
    ComponentRegistry::Register<AdOverlay>();
    ComponentRegistry::Register<DBManager>();
    ComponentRegistry::Register<CommonWorkFlow::SoundManager::MSoundManager>();
    // BuildWorld adds neither this class nor PlaneController by hand. After loading scene 1 it
    // reaches the root through GameController::_instance and the controllers through the root, so
    // all three have to be known before that load.
    ComponentRegistry::Register<MapRoot>();
    ComponentRegistry::Register<PlaneController>();
    // The benchmark pools 100 PlaneItem and 100 StationItem prefabs after this registration; its
    // full world then holds 3 cities x 3 towers x 9 planes = 81 planes.
    ComponentRegistry::Register<PlaneItem>();
    ComponentRegistry::Register<StationItem>();
    ComponentRegistry::Register<MineStation>();
    ComponentRegistry::Register<TrailSortingOrder>();
    ComponentRegistry::Register<CameraController>();
    ComponentRegistry::Register<DesktopShortcuts>();
    ComponentRegistry::Register<CommonWorkFlow::ShakeCamera>();
    ComponentRegistry::Register<DoTweener>();
    ComponentRegistry::Register<UINewPlayerGuidePanel>();
    ComponentRegistry::Register<CircleGuidanceController>();
    ComponentRegistry::Register<GuidanceEventPenetrate>();
    // The scroll list's example classes are registered along with the game's own, so data that
    // names them can be loaded in the game as well.
    ComponentRegistry::Register<CommonWorkFlow::ExampleCell>();
    ComponentRegistry::Register<CommonWorkFlow::ExampleTableController>();
    // Each tweened property has a class of its own, and registering one does not cover another:
    // LumoTweenPosition and LumoTweenLocalPosition are separate entries. A tenth tween class would
    // need its own line after these nine.
    ComponentRegistry::Register<LumoTweenAlpha>();
    ComponentRegistry::Register<LumoTweenTextAlpha>();
    ComponentRegistry::Register<LumoTweenSpriteAlpha>();
    ComponentRegistry::Register<LumoTweenSpriteColor>();
    ComponentRegistry::Register<LumoTweenLocalPosition>();
    ComponentRegistry::Register<LumoTweenPosition>();
    ComponentRegistry::Register<LumoTweenLocalRotation>();
    ComponentRegistry::Register<LumoTweenRectTranPosition>();
    ComponentRegistry::Register<LumoTweenScale>();
    ComponentRegistry::Register<mTextOutline>();
    ComponentRegistry::Register<UICanvasAdptiveCom>();
    ComponentRegistry::Register<SelfAdaption>();
    ComponentRegistry::Register<TKitBaseSprite>();
    ComponentRegistry::Register<TkitTextMesh>();
    ComponentRegistry::Register<testGrey>();
    ComponentRegistry::Register<CommonWorkFlow::AnimatorHelper>();
    ComponentRegistry::Register<CommonWorkFlow::Animator_Effect_hide>();
    // The view base is registered as a component in its own right, beside the panels. These three
    // sit one namespace deeper, in UIBase, so CommonWorkFlow alone would not find them.
    ComponentRegistry::Register<CommonWorkFlow::UIBase::BaseView>();
    ComponentRegistry::Register<CommonWorkFlow::UIBase::WindowSwitch>();
    ComponentRegistry::Register<CommonWorkFlow::UIBase::PanelManager>();
    ComponentRegistry::Register<UIMain_Airport>();
    ComponentRegistry::Register<BuffItem>();
    ComponentRegistry::Register<UIIncreasePlane_Platform>();
    ComponentRegistry::Register<PlaneInfoItem>();
    ComponentRegistry::Register<CenterInfo_Airport>();
    ComponentRegistry::Register<UIStationDeblockPanel>();
    ComponentRegistry::Register<UITurnOnCityPanel>();
    ComponentRegistry::Register<UIInvestmentPanel>();
    // Reward and boost panels
    ComponentRegistry::Register<UIOffLinePanel>();
    ComponentRegistry::Register<UILevelUpAwardPanel>();
    ComponentRegistry::Register<UIDoubleBuffPanel>();
    ComponentRegistry::Register<UISpeedUpBuffPanel>();
    ComponentRegistry::Register<UISuperPanelPanel>();
    ComponentRegistry::Register<UIMonsterBonusPanel>();
    ComponentRegistry::Register<UILoadingAdsPanel>();
    // This one comes from the widgets folder, although it stands among the panels. The groups only
    // help the reader; a line works the same wherever it stands in the list.
    ComponentRegistry::Register<CommonWorkFlow::AutoHide>();
    // Settings, rating, consent, cross-promotion and mask panels
    ComponentRegistry::Register<UISettingPanel>();
    ComponentRegistry::Register<UIStatisticsPanel>();
    ComponentRegistry::Register<UIEvaluatePanel>();
    ComponentRegistry::Register<EUAgreement>();
    ComponentRegistry::Register<UICrossExtensionPanel>();
    ComponentRegistry::Register<UIMaskPanel>();
    // Bonus events
    ComponentRegistry::Register<SuperPlaneItem>();
    // What is registered is the component class, not the prefab, and the two names may differ: the
    // benchmark pools a prefab called SuperPlane, while the class above is SuperPlaneItem. For
    // MonsterItem both names are the same.
    ComponentRegistry::Register<MonsterItem>();
}
