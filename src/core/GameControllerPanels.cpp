// The game object's panel operations: one open per panel with its guard flag, the preloaded panels,
// and the standard close.
#include "core/GameController.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Log.h"
#include "state/GameDataUtils.h"
#include "ui/framework/PanelManager.h"
#include "ui/panels/UIDoubleBuffPanel.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UILevelUpAwardPanel.h"
#include "ui/panels/UILoadingAdsPanel.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/panels/UIMonsterBonusPanel.h"
#include "ui/panels/UIOffLinePanel.h"
#include "ui/panels/UISpeedUpBuffPanel.h"
#include "ui/panels/UISuperPanelPanel.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"
#include "ui/panels/EUAgreement.h"
#include "ui/panels/UICrossExtensionPanel.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UIMaskPanel.h"
#include "ui/panels/UISettingPanel.h"
#include "ui/panels/UIStatisticsPanel.h"
#include "platform/SDKSupervisorDemo.h"

using CommonWorkFlow::UIBase::BaseView;
using CommonWorkFlow::UIBase::OpenPanelType;
using CommonWorkFlow::UIBase::PanelManager;
using CommonWorkFlow::UIBase::WindowSwitch;

namespace {

// Opens and closes the game's panels through the panel manager, with PanelPath turning a name such
// as UIMaskPanel into Prefabs/UI/UIMaskPanel/UIMaskPanel. Apart from the main screen and the
// guide, panels open through OpenNotDisable, either directly or by way of OpenPhysic, which admits
// one guarded panel at a time. The view that comes back is null when nothing opened; otherwise it
// is usually filled by its OnShow. When a panel goes, OnPanelClosed lowers the flags its open
// raised and gives touches back to the map.
std::string PanelPath(const std::string& name) { return "Prefabs/UI/" + name + "/" + name; }

}  // namespace

const std::vector<std::string>& GameController::PanelTemplates() {
    // Built on the first call and kept, so the returned reference stays valid until the program
    // ends.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const char* name : {"UIMain_Airport", "UIOffLinePanel", "UILevelUpAwardPanel", "UIDoubleBuffPanel", "UISpeedUpBuffPanel",
                                 "UISuperPanelPanel", "UIMonsterBonusPanel", "UILoadingAdsPanel", "UIIncreasePlane_Platform",
                                 "UIStationDeblockPanel", "UITurnOnCityPanel", "UIInvestmentPanel", "UISettingPanel", "UIEvaluatePanel",
                                 "UICrossExtensionPanel", "EUAgreement", "UIMaskPanel", "UINewPlayerGuidePanel"})
            out.push_back(PanelPath(name));
        return out;
    }();
    return paths;
}

// The name is both the panel's key and the source of its path, so it must match the template's
// folder and file. Null comes back without a panel manager, and callers test for it.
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
    // The owner is kept so that OnPanelClosed can tell this panel's close from that of another one
    // lying over it.
    gc.physicPanelOwner = name;
    T* view = OpenNotDisable<T>(gc.m_Pm, name);
    // A panel that cannot open must not leave the map locked.
    if (!view) {
        gc.isOpenPhysicPanel = false;
        gc.physicPanelOwner.clear();
    }
    return view;
}

// Gathers the views that lie ready under UICanvasPerLoadPool, keyed by object name. Of two with
// the same name the first is kept. Without the holder an empty pool is handed over.
void GameController::InitUIPerPool() {
    std::map<std::string, BaseView*> pool;
    if (engine::Transform* holder = transform()->Find("UICanvasPerLoadPool"))
        for (BaseView* view : holder->gameObject()->GetComponentsInChildren<BaseView>(true))
            pool.try_emplace(view->gameObject()->name, view);
    if (m_Pm && m_Pm->windowSwitch()) m_Pm->windowSwitch()->SetUIPerfabPool(std::move(pool));
}

// The only panel here opened as Open_Mul, and nothing is called on the view afterwards.
void GameController::OpenUIMainAirport() {
    if (!m_Pm) return;
    m_Pm->OpenPanel<UIMain_Airport>("UIMain_Airport", PanelPath("UIMain_Airport"), OpenPanelType::Open_Mul, true, nullptr, false);
}

void GameController::OpenUIOffLinePanel(const BigInteger& award) {
    if (isOpenLoadingAdsPanel) return;
    // Kept until paid: a game closed with the panel up, or a panel that cannot open, offers it again.
    UIOffLinePanel::KeepPendingAward(award);
    engine::Log::Info("offline earnings offered: " + award.ToString());
    // Offered again while up (under another panel, say), it is the same panel brought forward.
    WindowSwitch* ws = m_Pm ? m_Pm->windowSwitch() : nullptr;
    // Asked before the open below; afterwards the panel would count as open in both cases, and a
    // first showing could not be told from a repeated one.
    const bool shown = ws && ws->IsOpen("UIOffLinePanel");
    if (auto* view = OpenNotDisable<UIOffLinePanel>(m_Pm, "UIOffLinePanel")) {
        if (shown) view->ShowAward(award);
        else view->OnShow(award);
    }
}

void GameController::OpenUILevelUpAwardPanel(const BigInteger& award) {
    if (auto* view = OpenNotDisable<UILevelUpAwardPanel>(m_Pm, "UILevelUpAwardPanel")) {
        view->OnShow(award);
        return;
    }
    // A panel that cannot open must not cost the player the level's bonus.
    engine::Log::Error("the level-up award panel did not open: its bonus is paid at once");
    // Goes through AddMoney, so the bonus also has its sound and effect, and is not scaled by the
    // investment factor.
    AddMoney(award);
}

// Not under the map guard, so an open panel of the map does not refuse it.
void GameController::OpenUIDoubleBuffPanel() {
    if (auto* view = OpenNotDisable<UIDoubleBuffPanel>(m_Pm, "UIDoubleBuffPanel")) view->OnShow();
}

void GameController::OpenUISpeedUpBuffPanel(const std::string& buffName) {
    if (auto* view = OpenNotDisable<UISpeedUpBuffPanel>(m_Pm, "UISpeedUpBuffPanel")) view->OnShow(buffName);
}

// A null view means either that the guard refused or that the open failed; the type is dropped in
// both cases.
void GameController::OpenUISuperPanelPanel(const std::string& type) {
    if (auto* view = OpenPhysic<UISuperPanelPanel>(*this, "UISuperPanelPanel")) view->OnShow(type);
}

void GameController::OpenUIMonsterBonusPanel() {
    if (auto* view = OpenPhysic<UIMonsterBonusPanel>(*this, "UIMonsterBonusPanel")) view->OnShow();
}

void GameController::OpenUILoadingAdsPanel(CommonWorkFlow::Callback<> callback) {
    // A refused request returns without running the callback, so callers must not count on it
    // being called.
    if (isOpenPhysicPanel || isOpenLoadingAdsPanel) return;
    // Raised next to the guard of OpenPhysic because it also holds back the offline panel, which
    // does not look at isOpenPhysicPanel.
    isOpenLoadingAdsPanel = true;
    if (auto* view = OpenPhysic<UILoadingAdsPanel>(*this, "UILoadingAdsPanel")) {
        view->OnShow(std::move(callback));
        return;
    }
    // OpenPhysic has already lowered its own flag after a failed open; this one is lowered here,
    // or no loading panel could open again.
    isOpenLoadingAdsPanel = false;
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

void GameController::OpenUISettingPanel() {
    if (auto* view = OpenNotDisable<UISettingPanel>(m_Pm, "UISettingPanel")) view->OnShow();
}

void GameController::OpenUIStatisticsPanel() {
    if (auto* view = OpenNotDisable<UIStatisticsPanel>(m_Pm, "UIStatisticsPanel")) view->OnShow();
}

void GameController::OpenUIEvaluatePanel() {
    // Asked first, so a refused request leaves _EvaluateUrl untouched.
    if (!UIEvaluatePanel::MayShow()) return;
    // The native layer's address replaces the built-in one; without one the built-in one stays.
    if (SDKSupervisorDemo::_ins)
        if (std::string url = SDKSupervisorDemo::_ins->GetReviewUrl(); !url.empty()) GameDataUtils::_EvaluateUrl = url;
    if (auto* view = OpenNotDisable<UIEvaluatePanel>(m_Pm, "UIEvaluatePanel")) view->OnShow();
}

void GameController::OpenUICrossExtensionPanel() {
    // Only OnShow can tell whether there is a record, so the panel has to be opened first. The
    // close that may follow takes the top panel and so relies on this one having just come up
    // there.
    auto* view = OpenNotDisable<UICrossExtensionPanel>(m_Pm, "UICrossExtensionPanel");
    // Without a record there is nothing to promote: the panel goes again at once.
    if (view && !view->OnShow()) CloseCurrentPanelWithAnimation();
}

void GameController::OpenEUAgreePanel() {
    if (auto* view = OpenNotDisable<EUAgreement>(m_Pm, "EUAgreement")) view->OnShow();
}

// The mask has nothing to fill in, so the returned view is not used.
void GameController::OpenUIMaskPanel() { OpenNotDisable<UIMaskPanel>(m_Pm, "UIMaskPanel"); }

void GameController::OpenNewPlayerGuide() {
    if (!m_Pm || !m_Pm->UITransform()) return;
    const engine::Prefab* guide = engine::Resources::LoadTemplate("Prefabs/UI/UINewPlayerGuidePanel/UINewPlayerGuidePanel");
    // The guide is created straight under the UI transform and not through OpenPanel, so it takes
    // no guard flag. A missing template and a failed creation give the same message, and the game
    // goes on without the guide.
    if (!guide || !engine::Instantiate(guide, m_Pm->UITransform()))
        engine::Log::Error("the new-player guide could not be created");
}

namespace {

// Looks for "UIMain" anywhere in the name, so a new panel with that text in its name would also
// count as the main screen.
bool MainScreenOnTop() {
    WindowSwitch* ws = WindowSwitch::instance;
    return ws && ws->CurPanel() && ws->CurPanel()->name.find("UIMain") != std::string::npos;
}

}  // namespace

void GameController::CloseCurrentPanelWithAnimation() {
    if (m_Pm) m_Pm->CloseCurrentPanel();
}

void GameController::ClosePanel(BaseView* panel) {
    // The manager is given the object's name, so the object must still bear the name the panel was
    // opened under.
    if (m_Pm && panel) m_Pm->ClosePanel(panel->gameObject()->name);
}

void GameController::OnPanelClosed(const std::string& name) {
    // Only the owner's close lowers the guard: if UISettingPanel closes while UISuperPanelPanel is
    // up, the map stays locked.
    if (name == physicPanelOwner) {
        isOpenPhysicPanel = false;
        physicPanelOwner.clear();
    }
    // The loading panel was opened through OpenPhysic, so its close passes the test above as well
    // and lowers both flags.
    if (name == "UILoadingAdsPanel") isOpenLoadingAdsPanel = false;
    if (name == "UIEvaluatePanel") GameDataUtils::isInUIEvaluatePanel = false;
    // Checked again when it runs: a panel opened within the 0.1 s keeps the map still.
    if (MainScreenOnTop())
        mLogicScheduler.Schedule([] { if (MainScreenOnTop()) GameDataUtils::isInUIMain = true; }, 0.1f, "");
}
