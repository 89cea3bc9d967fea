// What the player is told before and after pressing: each video button says what its video gives,
// the offline panel how long the player was away and that at most five minutes count; a purchase
// flashes the figure it changed and pops its button.
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/RewardPanelBase.h"
#include "ui/panels/UILevelUpAwardPanel.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/panels/UIOffLinePanel.h"
#include "ui/widgets/PurchaseFeel.h"
#include "ui/framework/PanelManager.h"
#include "world/WorldFixture.h"

namespace {

// Opens panels through the game controller on a running game and compares the texts, levels and
// colours they show with exact values. The fixture switches to English and starts the game for
// each test; a test then opens a panel, reads its widgets and calls CloseTop before the next panel
// opens. The tests share state with the game through the static GameDataUtils fields, so a value
// such as the time away or the investment multiplier has to be set before the panel that shows it
// opens.
class PlayerFeedbackTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(UseEnglish());
        GameDataUtils::_userData.isNewPlayerGuide = false;
        StartGame();
        Frames(2);
    }
    // Closes through the manager instead of the panel's own button handler, so the flag that holds
    // back taps on the map is cleared by hand here.
    void CloseTop() {
        CommonWorkFlow::UIBase::PanelManager::instance()->CloseCurrentPanel();
        gc->isOpenPhysicPanel = false;
        Frames(2);
    }
};

TEST_F(PlayerFeedbackTest, EachVideoButtonSaysWhatItsVideoGives) {
    // 7389 s in all: 2 h and 3 min are shown, and the 9 s drop out as a third unit.
    GameDataUtils::timeD_value = 2 * 3600 + 3 * 60 + 9;
    gc->OpenUIOffLinePanel(BigInteger(5000));
    auto* offline = Panel<UIOffLinePanel>("UIOffLinePanel");
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->adsButtonText->text, "Watch Ad ×3");
    ASSERT_NE(offline->awayText, nullptr);
    EXPECT_EQ(offline->awayText->text, "You were away 2 h 03 min. At most 5 minutes count.");
    CloseTop();

    gc->OpenUILevelUpAwardPanel(BigInteger(5000));
    auto* levelUp = Panel<UILevelUpAwardPanel>("UILevelUpAwardPanel");
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->sureButtonText->text, "Watch Ad ×3");
    CloseTop();

    gc->OpenUIDoubleBuffPanel();
    auto* doubleBoost = Panel<RewardPanelBase>("UIDoubleBuffPanel");
    ASSERT_NE(doubleBoost, nullptr);
    EXPECT_EQ(doubleBoost->adsButtonText->text, "Watch Ad +5 min");
    CloseTop();

    // The super plane's video pays its award, the investment multiplier included: the button says it.
    GameDataUtils::_userData.resetProfitMutil = 200.0f;
    gc->OpenUISuperPanelPanel("Super");
    auto* super = Panel<RewardPanelBase>("UISuperPanelPanel");
    ASSERT_NE(super, nullptr);
    const BigInteger award = GameController::InvestmentFactor(gc->GainOfflineEarn(300));
    // Without this check a zero award would let the comparisons below pass while proving nothing.
    ASSERT_GT(award, 0);
    EXPECT_EQ(super->awardCount, award);
    EXPECT_EQ(super->adsButtonText->text, "Watch Ad +" + GameDataUtils::getUnitOnePointString(award, 0));
    CloseTop();
}

TEST_F(PlayerFeedbackTest, TimeAwayIsWrittenInItsTwoLargestUnits) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // The last positive case is 93659 s: one day and two hours, its 59 s dropped. Minutes and
    // seconds in second place are padded to two digits, hours are not, and a negative time reads
    // as zero.
    for (const Case& c : {Case{0, "0 s"}, {59, "59 s"}, {61, "1 min 01 s"}, {3600, "1 h 00 min"}, {86400 + 7200 + 59, "1 d 2 h"}, {-5, "0 s"}})
        EXPECT_EQ(GameDataUtils::GetDurationStr(c.seconds), c.shown) << c.seconds;
}

TEST_F(PlayerFeedbackTest, APurchaseFlashesTheFigureItChangedAndPopsItsButton) {
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
    auto* screen = obj->GetComponent<UIMain_Airport>();
    Frames(14);
    // Taken before the purchase, as the reference for the flash, for its end and for the speed
    // figure that must not change.
    const engine::Color white = screen->profitButtonAwardText->color;
    // Exactly the price, so the purchase also shows that having just enough money is enough.
    GameDataUtils::_userData.currentMoney = screen->bottomButtonInfo[UIMain_Airport::kProfit];
    screen->OnProfitButtonClick();
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentProfitLevel, 2);
    EXPECT_NE(screen->profitButtonAwardText->color, white) << "the level figure flashes";
    EXPECT_TRUE(screen->profitButtonAnimation->isPlaying()) << "the button pops";
    EXPECT_EQ(screen->speedButtonAwardText->color, white) << "only the figure that changed";
    Run(PurchaseFeel::kFlashSeconds + 0.1f);
    EXPECT_EQ(screen->profitButtonAwardText->color, white) << "once";
    // A purchase that cannot be paid flashes nothing.
    GameDataUtils::_userData.currentMoney = 0;
    // The colour is read with no frame in between, the same moment at which the paid purchase
    // above already showed its flash.
    screen->OnProfitButtonClick();
    EXPECT_EQ(screen->profitButtonAwardText->color, white);
}

}  // namespace
