// The six money and experience operations and the investment factor.
#include <gtest/gtest.h>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "core/GameController.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"

namespace {

// Checks how GameController's money and experience calls change the player record in
// GameDataUtils::_userData. SetUp zeroes the balances and puts the factor at 100, which leaves
// amounts unchanged, so a test sets only the values it depends on. Balances are changed through gc
// and read back through user, a reference to that same static record. Experience is also held
// against the requirement in _currentLevelUpData.
class MoneyAndExperienceTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& u = GameDataUtils::_userData;
        u.resetProfitMutil = 100.0f;
        u.currentMoney = BigInteger(0);
        u.timeLifeEarnMoney = BigInteger(0);
        u.currentExp = BigInteger(0);
    }
    GameController gc;  // the operations need no scene
    UserCurrentData& user = GameDataUtils::_userData;
};

TEST_F(MoneyAndExperienceTest, InvestmentFactorIsComputedInSinglePrecisionAndTruncated) {
    struct Case { float mutil; long long amount; long long expected; };
    // 333.3f is stored as about 333.29999. Multiplied by 10000 in float it rounds to 3333000,
    // while a double product would truncate to 3332999. The amounts 3 and 7 show the fraction
    // being dropped: 3.015 gives 3 and 17.5 gives 17.
    for (Case c : {Case{100.0f, 1000, 1000}, {150.0f, 1000, 1500}, {100.5f, 3, 3}, {100.5f, 1000, 1005}, {250.0f, 7, 17},
                   {100.0f, 0, 0}, {333.3f, 1000000, 3333000}}) {
        user.resetProfitMutil = c.mutil;
        EXPECT_EQ(GameController::InvestmentFactor(BigInteger(c.amount)), BigInteger(c.expected)) << c.mutil << " x " << c.amount;
    }
}

TEST_F(MoneyAndExperienceTest, ProfitMoneyGetsTheFactorExtraMoneyDoesNot) {
    user.resetProfitMutil = 150.0f;
    gc.AddProfitMoney(BigInteger(1000));
    EXPECT_EQ(user.currentMoney, BigInteger(1500));
    EXPECT_EQ(user.timeLifeEarnMoney, BigInteger(1500));
    gc.AddExtraMoney(BigInteger(1000));
    EXPECT_EQ(user.currentMoney, BigInteger(2500));
    EXPECT_EQ(user.timeLifeEarnMoney, BigInteger(2500));
    gc.RemoveMoney(BigInteger(2000));
    EXPECT_EQ(user.currentMoney, BigInteger(500));
    EXPECT_EQ(user.timeLifeEarnMoney, BigInteger(2500)) << "spending never lowers lifetime earnings";
}

TEST_F(MoneyAndExperienceTest, AddMoneyAnnouncesEvenZero) {
    int raised = 0;
    CEventMonitor<CEventObj>::AddKeyEventListener("PlayGainMoneyEffect",
        ListenerDel<CEventObj>::Make(&raised, 0, [&](const std::string&, CEventObj* o) {
            EXPECT_EQ(o, nullptr);
            ++raised;
        }));
    gc.AddMoney(BigInteger(0));
    gc.AddMoney(BigInteger(250));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(user.currentMoney, BigInteger(250));
    EXPECT_EQ(user.timeLifeEarnMoney, BigInteger(250));
    // The listener refers to the local raised and was registered through a static call, so it has
    // to go before this test returns.
    CEventMonitor<CEventObj>::RemoveKeyEventListener("PlayGainMoneyEffect");
}

TEST_F(MoneyAndExperienceTest, ExperienceMayOvershootOnceThenWaitsForTheLevelUp) {
    GameDataUtils::_currentLevelUpData.Exp = BigInteger(100);
    user.currentExp = BigInteger(90);
    gc.AddExp(BigInteger(50));
    EXPECT_EQ(user.currentExp, BigInteger(140));
    // The requirement is compared before adding: 90 was below 100, so all 50 went in, but 140 is
    // not, so this call adds nothing.
    gc.AddExp(BigInteger(50));
    EXPECT_EQ(user.currentExp, BigInteger(140));
    // Everything is cleared, so the 40 above the requirement is not carried over.
    gc.RemoveExp();
    EXPECT_EQ(user.currentExp, BigInteger(0));
    user.resetProfitMutil = 200.0f;
    gc.AddExp(BigInteger(30));
    EXPECT_EQ(user.currentExp, BigInteger(60)) << "experience gets the investment factor too";
}

}  // namespace
