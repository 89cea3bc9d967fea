// The income under the money in the top bar, against what the planes really earned over the same
// five seconds of a headless game, without and with the Double boost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/MapRoot.h"
#include "world/WorldFixture.h"

namespace {

class IncomeFigureTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(UseEnglish());
        // Nobody is led around and no panel pays anything meanwhile: every coin is an arrival's.
        GameDataUtils::_userData.isNewPlayerGuide = false;
        GameDataUtils::_userData.isFirstMonster = false;
        for (StationData& tower : *Record(0).StationInfoList) {
            tower.isUnLock = true;
            (*tower.contentPlaneLevel)[0] = 3;
        }
        // Fast planes on every line: arrivals every second or so.
        Record(0).currentSpeedLevel = 20;
        Record(0).currentStationLevel = 21;
    }
    /// Lifetime earnings after each of the next `frames` frames, with the tick their arrivals were paid at.
    struct Sample {
        std::int32_t tick;
        BigInteger lifetime;
    };
    std::vector<Sample> Play(int frames) {
        std::vector<Sample> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // The frame's arrivals were paid before its logic pass moved the tick on.
            out.push_back({gc->mLogicLoopIndex - 1, GameDataUtils::_userData.timeLifeEarnMoney});
        }
        return out;
    }
    /// What the last five seconds of `s` earned, from the lifetime earnings alone.
    static BigInteger LastFiveSeconds(const std::vector<Sample>& s) {
        return s.back().lifetime - s[s.size() - 1 - IncomeMeter::kWindowTicks].lifetime;
    }
    UIMain_Airport* Screen() const {
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
        return obj ? obj->GetComponent<UIMain_Airport>() : nullptr;
    }
    /// The texts the top bar may show after `s`, from the lifetime earnings alone: it refreshes every
    /// 0.2 s, so the figure of any of the last 12 ticks.
    static std::set<std::string> RecentTexts(const std::vector<Sample>& s) {
        std::set<std::string> texts;
        for (std::size_t i = s.size() - 13; i < s.size(); ++i) {
            const BigInteger perSecond = (s[i].lifetime - s[i - IncomeMeter::kWindowTicks].lifetime) / BigInteger(5);
            texts.insert("+" + GameDataUtils::getUnitOnePointString(perSecond, 1) + "/s");
        }
        return texts;
    }
};

TEST_F(IncomeFigureTest, TopBarShowsWhatThePlanesEarnedPerSecondBoostsIncluded) {
    StartGame();
    std::vector<Sample> plain = Play(20 * 60);
    const BigInteger earned = LastFiveSeconds(plain);
    ASSERT_GT(earned, 0) << "no plane arrived in five seconds";
    EXPECT_EQ(gc->mIncomeMeter.InWindow(plain.back().tick), earned);
    EXPECT_EQ(gc->mIncomeMeter.PerSecond(plain.back().tick), earned / BigInteger(5));
    UIMain_Airport* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->incomeText, nullptr);
    EXPECT_TRUE(RecentTexts(plain).count(screen->incomeText->text)) << screen->incomeText->text;

    // Double: every arrival pays twice as much, and the figure follows what was paid.
    root->AddBuff("Double");
    std::vector<Sample> doubled = Play(20 * 60);
    const BigInteger earnedDoubled = LastFiveSeconds(doubled);
    EXPECT_EQ(gc->mIncomeMeter.InWindow(doubled.back().tick), earnedDoubled);
    EXPECT_EQ(gc->mIncomeMeter.PerSecond(doubled.back().tick), earnedDoubled / BigInteger(5));
    EXPECT_GT(earnedDoubled * BigInteger(10), earned * BigInteger(15)) << "the boost did not reach the figure";
    EXPECT_TRUE(RecentTexts(doubled).count(screen->incomeText->text)) << screen->incomeText->text;
}

TEST_F(IncomeFigureTest, MeterCountsOnlyItsWindowAndTheTimeMeasured) {
    IncomeMeter m;
    m.Restart(100);
    m.Add(BigInteger(600), 100);
    EXPECT_EQ(m.PerSecond(130), 0) << "half a second is too short to say";
    // After two seconds the 600 counts over two seconds, not five.
    EXPECT_EQ(m.PerSecond(219), 300);
    m.Add(BigInteger(400), 219);
    m.Add(BigInteger(100), 219);
    EXPECT_EQ(m.InWindow(399), 1100);
    // The first payment leaves the window exactly five seconds after it was paid.
    EXPECT_EQ(m.InWindow(400), 500);
    EXPECT_EQ(m.PerSecond(400), 100);
    EXPECT_EQ(m.PerSecond(1000), 0);
    m.Add(BigInteger(-5), 1000);
    EXPECT_EQ(m.InWindow(1000), 0) << "a refund is no income";
}

}  // namespace
