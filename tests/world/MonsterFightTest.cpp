// The monster and the planes' attack on the running world: what a tap sends, the missiles and what
// each hit pays, the kill and its panel, the hit-point bar's colours, missiles and planes caught by
// the death, the guide's events, the music, and every plane back on its line afterwards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/CEventMonitor.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Slider.h"
#include "platform/MSoundManager.h"
#include "engine/ui/Button.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/RewardPanelBase.h"
#include "BonusFixture.h"

namespace {

using CommonWorkFlow::SoundManager::MSoundManager;
using worldtest::BonusFixture;

// Plays the monster fight on a running world. Lines and bought planes are set up before the start;
// then the monster is brought out and loses hit points either through direct calls of Hit or
// through taps, which send planes that fire one missile and turn back. Money, the missile pool and
// the planes' states are shared with the running game, so the cases take snapshots just before
// they act. Lines without stations keep other income out of the sums.
class MonsterFightTest : public BonusFixture {
protected:
    void TearDown() override {
        // Making the listener again from the same object and slot is enough to remove it, so no
        // handle has to be kept. Both slots are tried for both events, and this also cleans up
        // after a case that stopped half way.
        for (int slot = 0; slot < 2; ++slot)
            for (const char* e : {"MoveFingerToGuide", "StopFingerToGuide"})
                CEventMonitor<CEventObj>::RemoveEventListener(e, ListenerDel<CEventObj>::Make(this, slot, nullptr));
        // The entries hold sounds, so they are dropped before the audio itself is shut down.
        MSoundManager::soundDemoAudioDatas.clear();
        engine::Audio::Shutdown();
        BonusFixture::TearDown();
    }
    /// Lines of tower 0 with no station on them, so that only the monster's hits earn money.
    static void QuietLines(int count) {
        std::vector<PathVec2> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(StraightLine("Map0", "Q" + std::to_string(i), {-2.0f, -1.0f + 0.4f * static_cast<float>(i)}, 20,
                                         {100, 101}));
        UseLines("Map0", 0, lines);
    }
    /// `planes` planes of tower 0 (by type) on as many quiet lines, flying; the monster out of its
    /// portal and walking.
    MonsterItem* PlanesAndMonster(std::vector<int> planes) {
        int count = 0;
        for (int n : planes) count += n;
        // One line per plane, so that no plane has to wait for a line to become free.
        QuietLines(count);
        Bought(0, 0, std::move(planes));
        Start();
        // Planes are built one a second per tower, so with nine bought some may still be missing
        // after this. Cases therefore look at the planes that are flying and not at the number
        // bought.
        Run(3.0f);
        MonsterItem* m = BringMonster();
        Run(2.5f);
        return m;
    }
    /// What one hit pays now.
    BigInteger Paid() const { return GameController::InvestmentFactor(gc->GainOfflineEarn(1) + BigInteger(MonsterItem::kHitBonus)); }
    // Returns a copy, so a value kept in a variable is a snapshot to subtract from later.
    static BigInteger Money() { return GameDataUtils::_userData.currentMoney; }
    std::vector<PlaneItem*> Flying(PlaneFlyState state) const {
        std::vector<PlaneItem*> out;
        // A plane that has not taken off is in the normal state as well, so the state alone is not
        // enough.
        for (PlaneItem* p : AllPlanes("Map0"))
            if (p->isFlying && p->planeFlyState == state) out.push_back(p);
        return out;
    }
    static std::string CurrentPanel() {
        auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
        // Gives a readable text when nothing is open, so a failed comparison prints a name instead
        // of reading through null.
        return ws && ws->CurPanel() ? ws->CurPanel()->name : "<none>";
    }
    engine::SpriteRenderer* BarFill() const {
        engine::Transform* fill = root->monsterHpSlider->transform()->Find("Fill Area/Fill");
        return fill->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
};

TEST_F(MonsterFightTest, EachHitPaysMoneyAndExperienceAtOnceAndFortyHitsKillFortyHitPoints) {
    // 100 is a factor of one and would hide a factor left out or applied twice; 150 shows it.
    for (float multiplier : {100.0f, 150.0f}) {
        SCOPED_TRACE("investment multiplier " + std::to_string(multiplier));
        TearDown();
        SetUp();
        QuietLines(1);
        Bought(0, 0, {1, 0, 0});
        // Planes at a second tower count too: 1 + 3 = 4 bought planes go with 40 hit points here,
        // as ten planes go with 100 in the case of the bar.
        Bought(0, 1, {3, 0, 0});
        GameDataUtils::_userData.resetProfitMutil = multiplier;
        Start();
        MonsterItem* m = BringMonster();
        ASSERT_EQ(m->_monsterItemData.currentHp, 40);
        const BigInteger paid = Paid();
        // Works the payment out a second way. The factor is passed in millionths: 150 x 10000 =
        // 1,500,000 stands for 1.5.
        EXPECT_EQ(paid, GameDataUtils::MultiplyBigInteger_W(gc->GainOfflineEarn(1) + BigInteger(500000),
                                                            BigInteger(multiplier * 10000.0f)));
        const BigInteger money0 = Money(), exp0 = GameDataUtils::_userData.currentExp;
        m->Hit();
        EXPECT_EQ(Money() - money0, paid);
        // Experience applies the factor again to money that already contains it. At 150 it is 1.5
        // times the payment, or 2.25 times the base, apart from rounding.
        EXPECT_EQ(GameDataUtils::_userData.currentExp - exp0, GameController::InvestmentFactor(paid));
        Run(0.3f);
        // The text over the monster shows what was paid.
        std::vector<std::string> texts;
        for (engine::Transform* t : City("Map0")->transform()->Find("MoneyParent")->children())
            if (engine::Transform* text = t->Find("Text"))
                if (auto* mesh = text->gameObject()->GetComponent<engine::TextMesh>()) texts.push_back(mesh->text);
        // Comparing the whole list also proves that one hit made exactly one label.
        EXPECT_EQ(texts, std::vector<std::string>{GameDataUtils::getUnitOnePointString(paid, 0)});

        // One hit has been made and i runs from 2 to 39, which adds 38. After 39 hits one hit
        // point is left.
        for (int i = 2; i < 40; ++i) m->Hit();
        EXPECT_TRUE(root->IsMonsterOut()) << "one hit point left";
        EXPECT_EQ(m->_monsterItemData.currentHp, 1);
        m->Hit();
        EXPECT_FALSE(root->IsMonsterOut());
        EXPECT_TRUE(m->isDie);
        EXPECT_EQ(Money() - money0, paid * BigInteger(40));
        m->Hit();
        EXPECT_EQ(Money() - money0, paid * BigInteger(40)) << "a dead monster pays nothing more";
        EXPECT_NE(CurrentPanel(), "UIMonsterBonusPanel") << "the explosion first";
        // The panel waits for the explosion, so the wait is taken from the effect's own length
        // plus a small margin.
        Run(m->bossKillEffect->duration + 0.05f);
        EXPECT_EQ(CurrentPanel(), "UIMonsterBonusPanel");
        EXPECT_EQ(Pending("LoopMonsterItemAppearTime"), 1) << "the next draw is counting";
    }
}

TEST_F(MonsterFightTest, ATapSendsOnlyThePlanesFlyingNormallyAndEachFiresOneMissile) {
    MonsterItem* m = PlanesAndMonster({3, 3, 3});
    std::set<PlaneItem*> sent;
    for (int tap = 0; tap < 3; ++tap) {
        // Collected before each tap, because planes that took off since the last one join the
        // attack. The set counts a plane once.
        for (PlaneItem* p : Flying(PlaneFlyState::normal)) sent.insert(p);
        // These lists are taken before the tap, so the checks after it look at the planes that
        // were already busy.
        const auto attacking = Flying(PlaneFlyState::attack), back = Flying(PlaneFlyState::back);
        TapMonster();
        for (PlaneItem* p : attacking) EXPECT_EQ(p->planeFlyState, PlaneFlyState::attack);
        for (PlaneItem* p : back) EXPECT_EQ(p->planeFlyState, PlaneFlyState::back) << "not sent again on its way back";
        Run(0.2f);
    }
    ASSERT_FALSE(sent.empty());
    // Waits for the planes to be through with both flight phases, for 15 s at most, because the
    // time depends on where each one started.
    ASSERT_TRUE(RunUntil([&] { return Flying(PlaneFlyState::attack).empty() && Flying(PlaneFlyState::back).empty(); }, 15.0f));
    Run(1.0f);  // the last explosions
    EXPECT_EQ(m->monsterTotalHp - m->_monsterItemData.currentHp, static_cast<int>(sent.size())) << "one hit per plane sent";
    EXPECT_EQ(MissilesOut(), 0) << "every missile back in its pool";
    EXPECT_TRUE(IdleOnce("MissileItem"));
}

TEST_F(MonsterFightTest, MissilesInFlightAtTheDeathGoBackWithoutHitting) {
    MonsterItem* m = PlanesAndMonster({3, 3, 3});
    // Both numbers are set, so the monster has 2 of 2 hit points and any missile after the second
    // finds it dead.
    m->_monsterItemData.currentHp = m->monsterTotalHp = 2;  // two hits to kill it
    const BigInteger money0 = Money(), paid = Paid();
    TapMonster();
    // Without more than two attackers no missile would be left over and the case would prove
    // nothing.
    ASSERT_GT(Flying(PlaneFlyState::attack).size(), 2u);
    int mostInFlight = 0;
    for (int f = 0; f < 60 * 10; ++f) {
        // Goes one frame at a time, so that the short moment with the most missiles out is not
        // stepped over.
        Frames(1);
        mostInFlight = std::max(mostInFlight, MissilesOut());
    }
    EXPECT_GT(mostInFlight, 2) << "more missiles were on their way than the monster had hit points";
    // paid was read before the tap, and the exact sum shows that the leftover missiles added
    // nothing.
    EXPECT_EQ(Money() - money0, paid * BigInteger(2)) << "only the two hits paid";
    EXPECT_EQ(MissilesOut(), 0);
    EXPECT_TRUE(IdleOnce("MissileItem"));
    EXPECT_TRUE(AllOnTheirLines("Map0"));
}

TEST_F(MonsterFightTest, APlaneOnItsWayWhenTheMonsterDiesTurnsBackWithoutFiring) {
    MonsterItem* m = PlanesAndMonster({3, 0, 0});
    TapMonster();
    // One frame is enough for the planes to be on their way and too short for them to arrive.
    Frames(1);
    const auto onTheirWay = Flying(PlaneFlyState::attack);
    ASSERT_EQ(onTheirWay.size(), 3u);
    while (!m->isDie) m->Hit();
    // Read after the killing hits, which pay as well, so that any later change could only come
    // from a missile.
    const BigInteger money = Money();
    Frames(2);
    for (PlaneItem* p : onTheirWay) {
        EXPECT_EQ(p->planeFlyState, PlaneFlyState::back);
        // The zero vector means that the plane no longer has a target.
        EXPECT_EQ(p->hitPoint, engine::Vector2{});
    }
    int fired = 0;
    // Looks at every one of 180 frames and adds up. The sum stays 0 only if no frame had a missile
    // out.
    for (int f = 0; f < 3 * 60; ++f) {
        Frames(1);
        fired += MissilesOut();
    }
    EXPECT_EQ(fired, 0) << "no missile fired";
    EXPECT_EQ(Money(), money);
    Run(3.0f);
    EXPECT_TRUE(AllOnTheirLines("Map0"));
}

TEST_F(MonsterFightTest, TheBarTurnsYellowBelowTwoThirdsAndRedBelowOneThird) {
    // The values stand right beside the two limits: 67 and 66 around two thirds, 33 and 32 around
    // one third.
    struct Case {
        int left;
        MonsterItem::HpColour colour;
    } cases[] = {{100, MonsterItem::HpColour::green},
                 {67, MonsterItem::HpColour::green},
                 {66, MonsterItem::HpColour::yellow},
                 {33, MonsterItem::HpColour::yellow},  // 0.33f widened is just above the double 0.33
                 {32, MonsterItem::HpColour::red},
                 {1, MonsterItem::HpColour::red}};
    for (const auto& c : cases)
        EXPECT_EQ(MonsterItem::HpColourOf(static_cast<float>(c.left) / 100.0f), c.colour) << c.left << " of 100";

    QuietLines(1);
    Bought(0, 0, {3, 3, 3});
    // The tenth plane, at another tower, brings the monster to 100 hit points, so hit points and
    // percent are the same number below.
    Bought(0, 1, {1, 0, 0});
    Start();
    MonsterItem* m = BringMonster();
    ASSERT_EQ(m->monsterTotalHp, 100);
    const std::map<MonsterItem::HpColour, engine::Color> shown{{MonsterItem::HpColour::green, m->greenColor},
                                                               {MonsterItem::HpColour::yellow, m->yellowColor},
                                                               {MonsterItem::HpColour::red, m->redColor}};
    EXPECT_EQ(BarFill()->color, m->greenColor);
    // The cases run from 100 down to 1, and one monster is hit until each is reached. They must
    // stay in falling order, because hit points cannot be won back here.
    for (const auto& c : cases) {
        while (m->_monsterItemData.currentHp > c.left) m->Hit();
        EXPECT_EQ(BarFill()->color, shown.at(c.colour)) << c.left << " left";
        EXPECT_FLOAT_EQ(root->monsterHpSlider->value(), static_cast<float>(c.left) / 100.0f);
        EXPECT_NEAR(BarFill()->transform()->localScale().x, static_cast<float>(c.left) / 100.0f, 1e-6f) << "the fill shrinks";
    }
}

TEST_F(MonsterFightTest, TheGuideHearsOfTheMonsterOnlyWhileItIsTheFirst) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first monster" : "a later monster");
        TearDown();
        SetUp();
        std::vector<std::pair<std::string, bool>> heard;
        // Hands slot 0 to the first event and slot 1 to the second, the two that TearDown removes
        // again.
        int slot = 0;
        for (const char* e : {"MoveFingerToGuide", "StopFingerToGuide"})
            CEventMonitor<CEventObj>::AddEventListener(
                e, ListenerDel<CEventObj>::Make(this, slot++, [&heard](const std::string& name, CEventObj* o) {
                    // The payload may be null, which is recorded as false.
                    heard.emplace_back(name, o && o->isShowMonsterGuide);
                }));
        GameDataUtils::_userData.isNewPlayerGuide = false;
        Start();
        GameDataUtils::_userData.isFirstMonster = first;
        BringMonster();
        Run(3.0f);
        root->ClearMonsterItem(false);
        using Heard = std::vector<std::pair<std::string, bool>>;
        // Compares names, flags and order at once, so a repeated or swapped event fails too.
        if (first) EXPECT_EQ(heard, (Heard{{"MoveFingerToGuide", true}, {"StopFingerToGuide", false}}));
        else EXPECT_TRUE(heard.empty());
    }
}

TEST_F(MonsterFightTest, TheMonstersTuneWhileItIsOutAndABoomOnEveryHit) {
    engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    MSoundManager::AddAllSoundDemoAudioData();
    Start();
    // Gives the sound now held by a clip's entry. It may be null when that clip has not been
    // played, so callers test it first.
    auto latest = [](const char* name) { return MSoundManager::soundDemoAudioDatas.at(name).audio; };
    MonsterItem* m = BringMonster();
    ASSERT_TRUE(latest("bgm2"));
    EXPECT_TRUE(latest("bgm2")->isPlaying());
    // The ordinary tune may not have been played before the monster came, and having no sound
    // counts as silent.
    EXPECT_FALSE(latest("bgm1") && latest("bgm1")->isPlaying());
    m->Hit();
    // Either of the two booms will do.
    EXPECT_TRUE(latest("boom1") || latest("boom2"));
    root->ClearMonsterItem(false);
    ASSERT_TRUE(latest("bgm1"));
    EXPECT_TRUE(latest("bgm1")->isPlaying());
    EXPECT_FALSE(latest("bgm2")->isPlaying());
}

TEST_F(MonsterFightTest, AKillWhileAnotherPanelOfTheMapIsUpOpensItsRewardOnceThatOneCloses) {
    QuietLines(1);
    Start();
    MonsterItem* m = BringMonster();
    gc->OpenUISuperPanelPanel("Super");
    ASSERT_TRUE(gc->isOpenPhysicPanel);
    // Keeps the name of the open panel, both to see that it stays and to find its object on the
    // canvas.
    const std::string other = CurrentPanel();
    while (!m->isDie) m->Hit();
    Run(3.0f);
    EXPECT_EQ(CurrentPanel(), other) << "the reward waits";
    // Taken through the base class, so the case does not depend on which reward panel was opened.
    auto* panel = engine::GameObject::Find("UI_Canvas/UI/" + other)->GetComponent<RewardPanelBase>();
    panel->closeButton->Click();
    Run(1.5f);
    EXPECT_EQ(CurrentPanel(), "UIMonsterBonusPanel");
    // The waiting routine has ended, so it cannot open the reward a second time.
    EXPECT_EQ(Pending("OpenMonsterBonusWhenFree"), 0);
}

TEST_F(MonsterFightTest, AfterAnAttackEveryPlaneIsBackOnItsLine) {
    // The shipped lines (three at the first Airline level), taps through the monster's whole life.
    Bought(0, 0, {1, 1, 1});
    Start();
    Run(3.0f);
    BringMonster();
    // Up to 16 taps at 2.9 s apart, about 46 s, ending early if the monster is gone.
    for (int i = 0; i < 16 && root->IsMonsterOut(); ++i) {
        Run(2.9f);
        TapMonster();
    }
    ASSERT_TRUE(RunUntil([&] { return !root->IsMonsterOut(); }, 60.0f));
    // Gives planes that are still coming back time to reach their lines.
    Run(4.0f);
    EXPECT_TRUE(AllOnTheirLines("Map0"));
    PlaneController* city = City("Map0");
    const auto& flying = *(*city->flyingLineNameList)[0];
    const auto& free = *(*city->deblockLineNameList)[0];
    // Fewer names than planes would mean two planes on one line; more would mean a line that was
    // not given back.
    EXPECT_EQ(flying.size(), AllPlanes("Map0").size()) << "one line per plane";
    // A line that is in use and also listed as free could be handed to a second plane.
    for (const auto& name : flying) EXPECT_EQ(std::count(free.begin(), free.end(), name), 0) << name << " is not free too";
}

}  // namespace
