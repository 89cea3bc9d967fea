// The panel framework: the stack through every open kind, closing, the preloaded pool, the animated
// close guard, and the map's touch flag around the standard close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowSwitch.h"

namespace {

using CommonWorkFlow::UIBase::BaseView;
using CommonWorkFlow::UIBase::OpenPanelType;
using CommonWorkFlow::UIBase::PanelManager;
using CommonWorkFlow::UIBase::RectTransformType;
using CommonWorkFlow::UIBase::WindowSwitch;

// A panel that counts how often it is re-initialised.
class CountingView : public BaseView {
    ENGINE_COMPONENT("CountingView")
public:
    // Counts every call since the view was made, so a test takes the value just before the step it
    // checks and expects a difference of one rather than a fixed total.
    int reInits = 0;
    void OnReInit() override { ++reInits; }
};

class PanelFrameworkTest : public testsupport::EngineFixture {
protected:
    // Looked up again on each call instead of being kept in the fixture, because a test may reset
    // the engine half-way and go on with a new canvas and a new manager.
    PanelManager* pm() { return PanelManager::instance(); }
    WindowSwitch* ws() { return pm()->windowSwitch(); }

    /// A panel object under the canvas's "UI" child, found there by name when opened.
    CountingView* Place(const std::string& name, RectTransformType kind = RectTransformType::ACTIVE) {
        // The name is the only link between this object and a later open, so Place has to run
        // before Open with the same string.
        auto* obj = engine::GameObject::Create(name, pm()->UITransform(), true);
        auto* view = obj->AddComponent<CountingView>();
        view->rectTransformType = kind;
        return view;
    }
    // The template path leads nowhere on purpose. The open succeeds only if a panel of that name
    // is already under the canvas or in the preloaded pool; otherwise the result is null, as with
    // "UINowhere" below.
    CountingView* Open(const std::string& name, OpenPanelType kind) {
        return pm()->OpenPanel<CountingView>(name, "Prefabs/UI/Missing/" + name, kind);
    }
    std::string Current() { return ws()->CurPanel() ? ws()->CurPanel()->name : std::string("<none>"); }
};

TEST_F(PanelFrameworkTest, TheCanvasIsBuiltOnceFromItsTemplateWithItsUiChild) {
    PanelManager* first = pm();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "UI_Canvas");
    EXPECT_EQ(first->UITransform()->gameObject()->name, "UI");
    EXPECT_EQ(PanelManager::instance(), first);
    EXPECT_EQ(WindowSwitch::instance, first->windowSwitch());
}

TEST_F(PanelFrameworkTest, EachOpenKindTreatsTheCoveredPanelAsItsTableSays) {
    // PanelA is current when PanelB opens, and the stack lists covered panels only, not the
    // current one. Open_Mul pushes A and hides it, Open_NotDisable pushes it and leaves it
    // visible. The two single kinds do not push it, so closing B leaves nothing current, even
    // where A is still visible under Open_Single_WithFunction.
    struct Case {
        OpenPanelType kind;
        std::vector<std::string> stackAfterOpen;
        bool coveredVisible;
        std::string currentAfterClose;
    } cases[] = {
        {OpenPanelType::Open_Mul, {"PanelA"}, false, "PanelA"},
        {OpenPanelType::Open_Single, {}, false, "<none>"},
        {OpenPanelType::Open_Single_WithFunction, {}, true, "<none>"},
        {OpenPanelType::Open_NotDisable, {"PanelA"}, true, "PanelA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CountingView* a = Place("PanelA");
        Place("PanelB");
        Open("PanelA", OpenPanelType::Open_Mul);
        // Read after A's own open, so that only the reveal caused by closing B is counted.
        const int reInitsBefore = a->reInits;
        Open("PanelB", c.kind);
        EXPECT_EQ(Current(), "PanelB");
        EXPECT_EQ(ws()->Stack(), c.stackAfterOpen);
        EXPECT_EQ(a->gameObject()->activeSelf(), c.coveredVisible);
        ws()->CloseCurrentWindow(false);
        EXPECT_EQ(Current(), c.currentAfterClose);
        // Find is used as a visibility check here: a panel that has been switched off is not found
        // by its path.
        EXPECT_FALSE(engine::GameObject::Find("UI_Canvas/UI/PanelB")) << "the closed panel is hidden";
        if (c.currentAfterClose == "PanelA") {
            EXPECT_TRUE(a->gameObject()->activeSelf()) << "the revealed panel is shown again";
            EXPECT_EQ(a->reInits, reInitsBefore + 1) << "and re-initialised";
        }
        engine::Application::Reset();  // a fresh canvas for the next case
    }
}

TEST_F(PanelFrameworkTest, TheMainScreenStaysVisibleUnderAnyPanelAndIsRevealedWithItsReInit) {
    CountingView* main = Place("UIMain_Airport");
    Place("UIOffLinePanel");
    Place("UISettingPanel");
    Open("UIMain_Airport", OpenPanelType::Open_Mul);
    Open("UIOffLinePanel", OpenPanelType::Open_Mul);  // would hide anything but the main screen
    EXPECT_TRUE(main->gameObject()->activeSelf());
    Open("UISettingPanel", OpenPanelType::Open_NotDisable);
    // The stack runs from the bottom up. The two closes below take it back in reverse: first
    // UIOffLinePanel becomes current, then the main screen, and only that second step
    // re-initialises the main screen, hence the single extra count.
    EXPECT_EQ(ws()->Stack(), (std::vector<std::string>{"UIMain_Airport", "UIOffLinePanel"}));
    const int reInits = main->reInits;
    ws()->CloseCurrentWindow(false);
    EXPECT_EQ(Current(), "UIOffLinePanel");
    ws()->CloseCurrentWindow(false);
    EXPECT_EQ(Current(), "UIMain_Airport");
    EXPECT_EQ(main->reInits, reInits + 1);
    EXPECT_TRUE(ws()->Stack().empty());
}

TEST_F(PanelFrameworkTest, OpeningTheCurrentPanelAgainDoesNotPushIt) {
    Place("PanelA");
    Place("PanelB");
    Open("PanelA", OpenPanelType::Open_Mul);
    Open("PanelB", OpenPanelType::Open_NotDisable);
    // Keeps the record of PanelB's first open for comparison. After the second open CurPanel()
    // gives a different record, while PanelDic() still gives this one, so the two lookups must not
    // be taken as interchangeable.
    auto before = ws()->CurPanel();
    Open("PanelB", OpenPanelType::Open_NotDisable);
    EXPECT_EQ(ws()->Stack(), std::vector<std::string>{"PanelA"});
    EXPECT_NE(ws()->CurPanel(), before) << "a new record replaces the current one";
    EXPECT_EQ(ws()->PanelDic().at("PanelB"), before) << "the registered record stays in place";
}

TEST_F(PanelFrameworkTest, CloseSomePanelClosesTwoAndCloseAllForgetsTheCovered) {
    for (const char* n : {"P1", "P2", "P3"}) Place(n);
    Open("P1", OpenPanelType::Open_NotDisable);
    Open("P2", OpenPanelType::Open_NotDisable);
    Open("P3", OpenPanelType::Open_NotDisable);
    // With P3 current and P1, P2 on the stack, this closes P3 and then P2, which leaves P1
    // current. The next call finds only P1, closes it and has no second panel to close.
    pm()->CloseSomePanel();
    EXPECT_EQ(Current(), "P1");
    pm()->CloseSomePanel();  // one left: stops early
    EXPECT_EQ(Current(), "<none>");
    pm()->CloseCurrentPanel();  // nothing current: nothing happens
    EXPECT_EQ(Current(), "<none>");

    Open("P1", OpenPanelType::Open_NotDisable);
    Open("P2", OpenPanelType::Open_NotDisable);
    // P2 is current and P1 is covered but still visible. Closing all empties the record of open
    // panels without switching P1 off, so code that needs covered panels hidden has to see to that
    // itself.
    pm()->CloseAllPanel();
    EXPECT_EQ(Current(), "<none>");
    EXPECT_TRUE(engine::GameObject::Find("UI_Canvas/UI/P1")) << "a covered panel keeps its visibility";
}

TEST_F(PanelFrameworkTest, AnAnimatedCloseWaitsForTheAnimationEndBeforeTheNext) {
    for (const char* n : {"P1", "P2", "P3"}) Place(n);
    Open("P1", OpenPanelType::Open_NotDisable);
    CountingView* p2 = Open("P2", OpenPanelType::Open_NotDisable);
    Open("P3", OpenPanelType::Open_NotDisable);
    // The current panel changes to P2 at once, although P3's closing animation has not ended. The
    // guard therefore has to stop the second call, or P2 would be closed as well and P1 would be
    // current.
    pm()->CloseCurrentPanelWithAnim();
    pm()->CloseCurrentPanelWithAnim();
    EXPECT_EQ(Current(), "P2") << "the second animated close is ignored while the first is pending";
    // The test raises the end event by hand instead of playing a clip. P3 can still be reached
    // through PanelDic() although it is no longer current. The event clears isOpenPanelOnce, and
    // only then does another animated close take effect.
    ws()->PanelDic().at("P3")->t->OnAnimationEvent("OnAnimationEnd");  // the closing clip of P3 ends
    EXPECT_FALSE(ws()->isOpenPanelOnce);
    pm()->CloseCurrentPanelWithAnim();
    EXPECT_EQ(Current(), "P1");
    EXPECT_FALSE(p2->gameObject()->activeSelf());
}

TEST_F(PanelFrameworkTest, AMovingPanelIsParkedOffScreenInsteadOfSwitchedOff) {
    CountingView* v = Place("Mover", RectTransformType::MOVING);
    Place("Other");
    Open("Mover", OpenPanelType::Open_Mul);
    EXPECT_EQ(v->Rect()->anchoredPosition.x, 0.0f);
    Open("Other", OpenPanelType::Open_Mul);
    // A covered MOVING panel stays active, so activeSelf() does not tell whether it can be seen;
    // its position does. Open_Mul would switch an ACTIVE panel off at this point.
    EXPECT_TRUE(v->gameObject()->activeSelf());
    EXPECT_EQ(v->Rect()->anchoredPosition.x, BaseView::kOffScreen);
    EXPECT_EQ(v->Rect()->anchoredPosition.y, BaseView::kOffScreen);
}

TEST_F(PanelFrameworkTest, ClearStackKeepsEverythingBelowTheBuildingPanel) {
    for (const char* n : {"Base", "BuildFuncPanel", "Q1", "Q2", "Top"}) Place(n);
    for (const char* n : {"Base", "BuildFuncPanel", "Q1", "Q2"}) Open(n, OpenPanelType::Open_NotDisable);
    // Before this open Q2 is current and the stack is Base, BuildFuncPanel, Q1. Open_Single does
    // not push Q2 and clears the stack down to BuildFuncPanel, so Q1 goes too. In the table test
    // above the same kind leaves an empty stack, as no BuildFuncPanel is there to stop at.
    Open("Top", OpenPanelType::Open_Single);
    EXPECT_EQ(ws()->Stack(), (std::vector<std::string>{"Base", "BuildFuncPanel"}));
    EXPECT_EQ(ws()->PrePanel()->name, "BuildFuncPanel");
    // With false, BuildFuncPanel does not stop the clearing and Base goes as well. On the empty
    // stack PrePanel() gives null, and PopStack() and PeekStack() give an empty string, so callers
    // need no size check first.
    ws()->ClearStack(false);
    EXPECT_TRUE(ws()->Stack().empty());
    EXPECT_EQ(ws()->PrePanel(), nullptr);
    EXPECT_EQ(ws()->PopStack(), "");
    EXPECT_EQ(ws()->PeekStack(), "");
}

TEST_F(PanelFrameworkTest, APreloadedViewServesItsFirstOpenOnly) {
    auto* holder = engine::GameObject::Create("Holder", nullptr, true);
    auto* pre = engine::GameObject::Create("UIPreloaded", holder->transform(), true);
    // Starts switched off, so the active state checked after the open must come from the open
    // itself.
    pre->SetActive(false);
    auto* view = pre->AddComponent<CountingView>();
    auto* dup = engine::GameObject::Create("UIPreloaded", holder->transform(), true)->AddComponent<CountingView>();
    std::map<std::string, BaseView*> pool;
    // The true argument includes inactive objects, without which the hidden first view would be
    // left out. try_emplace keeps an existing entry, so the second "UIPreloaded" is dropped and
    // the pool holds one view.
    for (BaseView* v : holder->GetComponentsInChildren<BaseView>(true)) pool.try_emplace(v->gameObject()->name, v);
    ws()->SetUIPerfabPool(pool);
    CountingView* opened = Open("UIPreloaded", OpenPanelType::Open_Mul);
    EXPECT_EQ(opened, view) << "the first of a repeated name wins";
    EXPECT_EQ(view->transform()->parent(), pm()->UITransform());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    ws()->CloseCurrentWindow(false);
    EXPECT_EQ(Open("UIPreloaded", OpenPanelType::Open_Mul), view) << "found again by name under the canvas";
    EXPECT_EQ(dup->transform()->parent(), holder->transform()) << "the pool served once; the other stays put";
}

TEST_F(PanelFrameworkTest, AMissingTemplateLogsItsLineAndOpensNothing) {
    // Has to exist before the open, since it captures what is logged during its lifetime.
    engine::LogCapture log;
    EXPECT_EQ(Open("UINowhere", OpenPanelType::Open_Mul), nullptr);
    EXPECT_TRUE(log.Contains(" ---------------------- ui面板路径不存在 ----------------UINowhere"));
    EXPECT_EQ(Current(), "<none>");
}

TEST_F(PanelFrameworkTest, PanelsOpenFromTheirShippedTemplates) {
    const char* names[] = {"UIMain_Airport"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        // Calls OpenPanel directly because the Open helper's path has no template. Nothing is
        // placed beforehand, so the panel must come from
        // "Prefabs/UI/UIMain_Airport/UIMain_Airport".
        auto* view = pm()->OpenPanel<BaseView>(n, std::string("Prefabs/UI/") + n + "/" + n, OpenPanelType::Open_NotDisable);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->gameObject()->name, n);
        EXPECT_EQ(view->transform()->parent(), pm()->UITransform());
    }
}

class GamePanelsTest : public PanelFrameworkTest {
protected:
    GameController* gc = nullptr;
    void SetUp() override {
        PanelFrameworkTest::SetUp();
        // Adding the controller opens the main screen, so each test of this fixture starts with
        // UIMain_Airport current and an empty stack. The base SetUp has to run first to prepare
        // the engine.
        gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    }
};

TEST_F(GamePanelsTest, TheGameOpensItsMainScreenAndTheMapTakesTouchesAgainAfterTheStandardClose) {
    ASSERT_NE(gc->m_Pm, nullptr);
    EXPECT_EQ(Current(), "UIMain_Airport");
    EXPECT_TRUE(GameDataUtils::isInUIMain);
    Place("UIOffLinePanel");
    Open("UIOffLinePanel", OpenPanelType::Open_NotDisable);
    EXPECT_FALSE(GameDataUtils::isInUIMain);
    gc->CloseCurrentPanelWithAnimation();
    EXPECT_EQ(Current(), "UIMain_Airport");
    // Five frames must fall short of the 0.1 s delay and seven must reach it. At 60 frames a
    // second that is about 0.083 s and 0.117 s; another frame length may need other counts.
    Frames(5);
    EXPECT_FALSE(GameDataUtils::isInUIMain) << "touches wait 0.1 s after the main screen is back";
    Frames(2);
    EXPECT_TRUE(GameDataUtils::isInUIMain);
}

TEST_F(GamePanelsTest, AMapPanelIsRefusedWhileAnotherIsUpAndAFailedOpenFreesTheMap) {
    Place("UIIncreasePlane_Platform");
    gc->OpenUIIncreasePlane_Platform(0);
    EXPECT_TRUE(gc->isOpenPhysicPanel);
    EXPECT_EQ(Current(), "UIIncreasePlane_Platform");
    gc->OpenUITurnOnCityPanel();
    EXPECT_EQ(Current(), "UIIncreasePlane_Platform") << "refused under the guard";
    // Lowered by hand so that the next request gets past the guard while the first panel is still
    // up. What stops it then is the lacking template, not the guard.
    gc->isOpenPhysicPanel = false;
    engine::Resources::SetRoot(TempDir());  // a data folder without the panel's template
    engine::Resources::ClearCache();
    engine::LogCapture log;
    gc->OpenUITurnOnCityPanel();
    EXPECT_TRUE(log.Contains("ui面板路径不存在"));
    EXPECT_EQ(Current(), "UIIncreasePlane_Platform");
    EXPECT_FALSE(gc->isOpenPhysicPanel) << "a panel that could not open leaves the map usable";
}

TEST_F(GamePanelsTest, APanelThatCannotOpenLeavesTheMapTakingTouches) {
    ASSERT_TRUE(GameDataUtils::isInUIMain);
    engine::Resources::SetRoot(TempDir());  // a data folder without the panel's template
    // Changing the root is not enough: a template loaded earlier could still be served from the
    // cache, and the open would not fail.
    engine::Resources::ClearCache();
    gc->OpenUISettingPanel();
    EXPECT_EQ(Current(), "UIMain_Airport");
    EXPECT_TRUE(GameDataUtils::isInUIMain);
}

TEST_F(GamePanelsTest, APanelOpenedAgainIsBroughtForwardNotStackedTwice) {
    Place("UIOffLinePanel");
    Place("UISettingPanel");
    Open("UIOffLinePanel", OpenPanelType::Open_NotDisable);
    Open("UISettingPanel", OpenPanelType::Open_NotDisable);
    // Before this open the stack is UIMain_Airport, UIOffLinePanel with UISettingPanel current.
    // The reopened panel is taken out of the stack and UISettingPanel is pushed, so each name
    // occurs once and two closes are enough to reach the main screen.
    Open("UIOffLinePanel", OpenPanelType::Open_NotDisable);
    WindowSwitch* ws = WindowSwitch::instance;
    EXPECT_EQ(ws->Stack(), (std::vector<std::string>{"UIMain_Airport", "UISettingPanel"}));
    EXPECT_EQ(Current(), "UIOffLinePanel");
    gc->CloseCurrentPanelWithAnimation();
    EXPECT_EQ(Current(), "UISettingPanel");
    gc->CloseCurrentPanelWithAnimation();
    EXPECT_EQ(Current(), "UIMain_Airport");
    EXPECT_TRUE(ws->Stack().empty());
}

}  // namespace
