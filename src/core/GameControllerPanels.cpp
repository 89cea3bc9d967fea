// The game object's panel operations: one open per panel with its guard flag, the preloaded panels,
// and the standard close.
#include "core/GameController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/GameDataUtils.h"
#include "ui/framework/PanelManager.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"

using CommonWorkFlow::UIBase::BaseView;
using CommonWorkFlow::UIBase::OpenPanelType;
using CommonWorkFlow::UIBase::PanelManager;
using CommonWorkFlow::UIBase::WindowSwitch;

namespace {

std::string PanelPath(const std::string& name) { return "Prefabs/UI/" + name + "/" + name; }

// A panel whose subsystem is not built yet: the call is harmless and says so.
void PanelNotBuilt(const std::string& name) {
    engine::Log::Warning("waiting for its subsystem: the panel " + name + " is not built yet");
}

}  // namespace

template <class T>
static T* OpenNotDisable(PanelManager* pm, const std::string& name) {
    if (!pm) return nullptr;
    return pm->OpenPanel<T>(name, PanelPath(name), OpenPanelType::Open_NotDisable, true, nullptr, false);
}

// An open under the isOpenPhysicPanel guard: refused while a panel of the map is up.
template <class T>
static T* OpenPhysic(GameController& gc, const std::string& name) {
    if (gc.isOpenPhysicPanel) return nullptr;
    gc.isOpenPhysicPanel = true;
    T* view = OpenNotDisable<T>(gc.m_Pm, name);
    // A panel that cannot open must not leave the map locked.
    if (!view) gc.isOpenPhysicPanel = false;
    return view;
}

void GameController::InitUIPerPool() {
    std::map<std::string, BaseView*> pool;
    if (engine::Transform* holder = transform()->Find("UICanvasPerLoadPool"))
        for (BaseView* view : holder->gameObject()->GetComponentsInChildren<BaseView>(true))
            pool.try_emplace(view->gameObject()->name, view);
    if (m_Pm && m_Pm->windowSwitch()) m_Pm->windowSwitch()->SetUIPerfabPool(std::move(pool));
}

void GameController::OpenUIMainAirport() {
    if (!m_Pm) return;
    m_Pm->OpenPanel<UIMain_Airport>("UIMain_Airport", PanelPath("UIMain_Airport"), OpenPanelType::Open_Mul, true, nullptr, false);
}

void GameController::OpenUIOffLinePanel(const BigInteger& award) {
    if (isOpenLoadingAdsPanel) return;
    engine::Log::Debug("waiting for its subsystem: offline panel with " + award.ToString());
}

void GameController::OpenUILevelUpAwardPanel(const BigInteger& award) {
    // Until the award panel exists the level's bonus is paid at once, so no reward is lost.
    PanelNotBuilt("UILevelUpAwardPanel");
    AddMoney(award);
}

void GameController::OpenUIDoubleBuffPanel() { PanelNotBuilt("UIDoubleBuffPanel"); }

void GameController::OpenUISpeedUpBuffPanel(const std::string& buffName) { PanelNotBuilt("UISpeedUpBuffPanel " + buffName); }

void GameController::OpenUISuperPanelPanel(const std::string& type) {
    if (isOpenPhysicPanel) return;
    PanelNotBuilt("UISuperPanelPanel " + type);
}

void GameController::OpenUIMonsterBonusPanel() {
    if (isOpenPhysicPanel) return;
    PanelNotBuilt("UIMonsterBonusPanel");
}

void GameController::OpenUILoadingAdsPanel(CommonWorkFlow::Callback<> callback) {
    (void)callback;
    if (isOpenPhysicPanel || isOpenLoadingAdsPanel) return;
    PanelNotBuilt("UILoadingAdsPanel");
}

void GameController::OpenUIIncreasePlane_Platform(int index) {
    if (auto* view = OpenPhysic<UIIncreasePlane_Platform>(*this, "UIIncreasePlane_Platform")) view->OnShow(index);
}

void GameController::OpenUIStationDeblockPanel(int stationID) {
    if (auto* view = OpenPhysic<UIStationDeblockPanel>(*this, "UIStationDeblockPanel")) view->OnShow(stationID);
}

void GameController::OpenUITurnOnCityPanel() {
    if (auto* view = OpenPhysic<UITurnOnCityPanel>(*this, "UITurnOnCityPanel")) view->OnShow();
}

void GameController::OpenUIInvestmentPanel() {
    if (auto* view = OpenNotDisable<UIInvestmentPanel>(m_Pm, "UIInvestmentPanel")) view->OnShow();
}

void GameController::OpenUISettingPanel() { PanelNotBuilt("UISettingPanel"); }

void GameController::OpenUIEvaluatePanel() { engine::Log::Debug("waiting for its subsystem: the rating panel"); }

void GameController::OpenUICrossExtensionPanel() { PanelNotBuilt("UICrossExtensionPanel"); }

void GameController::OpenEUAgreePanel() { PanelNotBuilt("EUAgreement"); }

void GameController::OpenUIMaskPanel() { PanelNotBuilt("UIMaskPanel"); }

void GameController::CloseCurrentPanelWithAnimation() {
    if (!m_Pm) return;
    m_Pm->CloseCurrentPanel();
    WindowSwitch* ws = WindowSwitch::instance;
    if (ws && ws->CurPanel() && ws->CurPanel()->name.find("UIMain") != std::string::npos)
        mLogicScheduler.Schedule([] { GameDataUtils::isInUIMain = true; }, 0.1f, "");
}
