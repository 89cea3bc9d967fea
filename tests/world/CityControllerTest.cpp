// The city controller: building a city from its tower records, stations by Airline level, plane
// purchases and icons, arrival feedback (cash sounds, station greeting, money effect and text), the
// lock of a locked city, the neighbour hints and the reset of a city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "WorldFixture.h"
#include "common/CEventMonitor.h"
#include "common/ListenerDel.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/render/Animation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "platform/MSoundManager.h"
#include "world/StationItem.h"

namespace {

using worldtest::WorldFixture;
using CommonWorkFlow::SoundManager::MSoundManager;

// Drives a city's PlaneController inside a running game and reads the result back from planes,
// stations, pools and labels. A case usually edits the static city records first, because
// StartGame builds the city from them, then calls the controller directly or lets time run. Later
// steps compare against idle counts or sound ids taken just before, so the order of snapshot,
// action and check matters. Sprites named by index turn the choice of a picture into a number that
// can be checked.
class CityControllerTest : public WorldFixture {
protected:
    void TearDown() override {
        // The clip table is static and would outlive this case, so it is emptied before the world
        // goes.
        MSoundManager::soundDemoAudioDatas.clear();
        WorldFixture::TearDown();
    }
    // Sprites that say which entry they are.
    static std::vector<const engine::Sprite*> NumberedSprites(std::vector<std::unique_ptr<engine::Sprite>>& store, const char* prefix, int n) {
        std::vector<const engine::Sprite*> out;
        for (int i = 0; i < n; ++i) {
            // The store owns the sprite and the returned list holds a bare pointer. That pointer
            // stays good when the store grows, because growth moves the unique_ptrs and not the
            // sprites.
            store.push_back(std::make_unique<engine::Sprite>());
            store.back()->name = prefix + std::to_string(i);
            out.push_back(store.back().get());
        }
        return out;
    }
    // counts is indexed by plane type: {3, 2, 0} means three planes of type 0 and two of type 1.
    // Call it before StartGame, since the city is built from these records.
    static void Content(int city, int tower, bool unlocked, std::vector<int> counts) {
        StationData& t = (*Record(city).StationInfoList)[static_cast<std::size_t>(tower)];
        t.isUnLock = unlocked;
        *t.contentPlaneLevel = std::move(counts);
    }
    // Returns a reference into the shared list, so a write through it changes the record the game
    // will read. The index is not checked.
    static GameCityData& Record(int i) { return (*GameDataUtils::_gameCityDataList)[static_cast<std::size_t>(i)]; }
    // Keeps the numbered sprites alive while the game controller's arrays hold bare pointers to
    // them.
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

TEST_F(CityControllerTest, BuildingACityCreatesItsPlanesOnePerSecondPerTowerWithTheHighestTypeBought) {
    // Three kinds of tower: mixed types, a single plane of the highest type, and a locked tower
    // that has planes on record.
    Content(0, 0, true, {3, 2, 0});
    Content(0, 1, true, {0, 0, 1});
    Content(0, 2, false, {2, 0, 0});
    StartGame();
    PlaneController* city = City("Map0");
    // The counts are summed over the types: 3 + 2 + 0 = 5 and 0 + 0 + 1 = 1. The locked tower's
    // two planes count as 0.
    EXPECT_EQ(*city->planeCount, (std::array<int, 3>{5, 1, 0}));
    // The type is the highest index with a count above zero, so {3, 2, 0} gives 1 and {0, 0, 1}
    // gives 2.
    EXPECT_EQ(*city->planeType, (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(Planes("Map0", 0).size(), 1u) << "the first at once";
    EXPECT_EQ(Planes("Map0", 1).size(), 1u);
    Run(1.0f);
    EXPECT_EQ(Planes("Map0", 0).size(), 2u) << "then one a second";
    EXPECT_EQ(Planes("Map0", 1).size(), 1u);
    // Planes come at 0, 1, 2, 3 and 4 seconds, so the fifth is there after 1 + 3 seconds.
    Run(3.0f);
    EXPECT_EQ(Planes("Map0", 0).size(), 5u);
    // Two more seconds would bring a sixth and a seventh plane if the build did not stop at the
    // count.
    Run(2.0f);
    EXPECT_EQ(Planes("Map0", 0).size(), 5u);
    EXPECT_TRUE(Planes("Map0", 2).empty()) << "a locked tower has no planes";
    // Three of these five were bought as type 0, yet they too show the tower's highest type.
    for (PlaneItem* p : Planes("Map0", 0)) EXPECT_EQ(p->currntSpriteType, 1);
    EXPECT_EQ(Planes("Map0", 1)[0]->currntSpriteType, 2);
    EXPECT_EQ(city->currentPlaneInWorld.size(), 6u);
    EXPECT_EQ(city->currentRenderLineInWorld.size(), 6u) << "one route line per plane";
    // A set drops duplicates, so six entries from 5 + 1 planes prove that no two planes share a
    // route line number.
    std::set<int> serials;
    for (int k = 0; k < 2; ++k)
        for (PlaneItem* p : Planes("Map0", k)) serials.insert(p->lineRenderID);
    EXPECT_EQ(serials, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(CityControllerTest, PurchasesRaiseTheTowerTypeAndEveryPlaneOfTheTowerShowsIt) {
    Content(0, 0, true, {1, 0, 0});
    Content(0, 1, true, {0, 0, 1});
    StartGame();
    // The index is 9 x city + 3 x tower + type, so 27 sprites reach city 2, tower 2, type 2 at 18
    // + 6 + 2 = 26. The array is replaced after the start, so sprites picked earlier do not carry
    // these names.
    gc->planeSpriteArray = NumberedSprites(sprites, "plane", 27);
    PlaneController* city = City("Map0");
    // The plane type comes first and the tower second: a type-0 plane for tower 1.
    city->AddCityPlane(0, 1);
    ASSERT_EQ(Planes("Map0", 1).size(), 2u);
    EXPECT_EQ(Planes("Map0", 1)[1]->currntSpriteType, 2) << "a type-0 plane at a type-2 tower shows type 2";
    EXPECT_EQ(Planes("Map0", 1)[1]->currentSprite->sprite->name, "plane5") << "3 x tower 1 + 9 x city 0 + type 2";
    EXPECT_EQ((*city->planeType)[1], 2);

    // Type 2 is above the 0 that tower 0 had, so the purchase raises the tower and the plane
    // already flying there has to change its sprite as well.
    city->AddCityPlane(2, 0);
    EXPECT_EQ((*city->planeType)[0], 2);
    ASSERT_EQ(Planes("Map0", 0).size(), 2u);
    for (PlaneItem* p : Planes("Map0", 0)) {
        EXPECT_EQ(p->currntSpriteType, 2);
        EXPECT_EQ(p->currentSprite->sprite->name, "plane2");
    }
    // Both towers now have two planes, but planeCount still holds the one plane each was built
    // with.
    EXPECT_EQ(*city->planeCount, (std::array<int, 3>{1, 1, 0})) << "purchases do not change the build counts";
    EXPECT_EQ(Planes("Map0", 0)[1]->_planeItemData.currentProfit, BigInteger(10000)) << "the base profit is the tower's";
}

TEST_F(CityControllerTest, StationsArePlacedByAirlineLevelSevenToATowerWithTheTowersSprite) {
    UnlockCities(2);
    StartGame();
    gc->stationSpriteArray = NumberedSprites(sprites, "station", 9);
    PlaneController* city = City("Map1");
    // Starts at 1 because the build has already placed the station of level 0. The last call alone
    // passes true, which asks for the birth effect checked at the end.
    for (int level = 1; level < 21; ++level) city->AddStation(level, level == 20);
    const auto& positions = *(*GameDataUtils::_stationPositionDic)["Map1"].stationPositionList;
    ASSERT_EQ(city->currentStationInWorld.size(), 21u);
    for (int level = 0; level < 21; ++level) {
        const CommonWorkFlow::DataNode& node = city->currentStationInWorld[static_cast<std::size_t>(level)];
        EXPECT_EQ(node._objTran->localPosition(), positions[static_cast<std::size_t>(level)]) << level;
        EXPECT_EQ(node._objTran->localPosition().z, 6.0f);
        EXPECT_EQ(node._objTran->localScale(), (engine::Vector3{0.7f, 0.7f, 0.0f}));
        // Integer division groups the levels by seven: 0 to 6 belong to tower 0, 7 to 13 to tower
        // 1 and 14 to 20 to tower 2.
        EXPECT_EQ(node.stationItem->platformID, level / 7) << level;
        auto* sprite = node._objTran->Find("StationItem_ani")->gameObject()->GetComponent<engine::SpriteRenderer>();
        // The index is 3 x city + tower, so level 20 in city 1 gives 3 + 2 = 5. Level 0 is left
        // out because its sprite was chosen before the numbered array was put in.
        if (level > 0) EXPECT_EQ(sprite->sprite->name, "station" + std::to_string(3 + level / 7)) << "city 1, tower " << level / 7;
    }
    EXPECT_EQ(city->_stationAnimationArray.size(), 21u);
    EXPECT_TRUE(city->stationCreateEffect && city->stationCreateEffect->isPlaying()) << "a bought station is born with its effect";
}

TEST_F(CityControllerTest, AtMostFiveCashSoundsPerVisitAtTheVolumeOfTheCashSound) {
    engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    // Fills the table that the lookups below read with at(), which throws for a missing name.
    MSoundManager::AddAllSoundDemoAudioData();
    StartGame();
    PlaneItem* plane = Planes("Map0", 0).at(0);
    // Takes a snapshot of the sound ids held by the four cash entries. Whichever of the four is
    // picked, a new sound changes the set, so comparing two snapshots tells whether a call played
    // anything.
    auto plays = [] {
        std::set<int> ids;
        for (int k = 1; k <= 4; ++k)
            if (const auto& a = MSoundManager::soundDemoAudioDatas.at("cash_" + std::to_string(k)).audio) ids.insert(a->id());
        return ids;
    };
    int played = 0;
    // Seven calls against a limit of five: the last two must leave the set of ids unchanged.
    for (int i = 0; i < 7; ++i) {
        const auto before = plays();
        plane->PlayStationAnimation();
        if (plays() != before) ++played;
    }
    EXPECT_EQ(played, 5);
    EXPECT_EQ(GameDataUtils::soundCount, 5);
    // An entry that was not picked may have no audio, so it is skipped rather than read.
    for (int k = 1; k <= 4; ++k)
        if (const auto& a = MSoundManager::soundDemoAudioDatas.at("cash_" + std::to_string(k)).audio) EXPECT_FLOAT_EQ(a->volume(), 0.6f);

    // Map1 is still locked in this case, and the visit counter starts again all the same.
    root->OpenCityStation("Map1");
    EXPECT_EQ(GameDataUtils::soundCount, 0) << "a city switch starts a new visit";
    root->OpenCityStation("Map0");
    // A fresh snapshot, so that the comparison sees the one call after the return and not the
    // earlier sounds.
    const auto before = plays();
    plane->PlayStationAnimation();
    EXPECT_NE(plays(), before);
}

TEST_F(CityControllerTest, APlaneAtAStationPointGreetsTheStationUnderIt) {
    StartGame();
    PlaneController* city = City("Map0");
    PlaneItem* plane = Planes("Map0", 0).at(0);
    // Gives the city a second station, without the birth effect, so that the greeting has two
    // candidates to choose from.
    city->AddStation(1, false);
    engine::Animation* first = city->_stationAnimationArray[0];
    engine::Animation* second = city->_stationAnimationArray[1];
    // Both animations are stopped first, so that one found playing later can only have been
    // started by the greeting.
    first->Stop();
    second->Stop();
    const engine::Vector3 at = second->transform()->localPosition();
    // 0.2 beside the second station is inside the 0.3 limit, and the first station must stay
    // still.
    plane->transform()->SetLocalPosition({at.x + 0.2f, at.y, 0.0f});
    plane->PlayStationAnimation();
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    // Without this stop the animation of the first greeting could still be playing and hide a
    // missing distance check.
    second->Stop();
    // 0.35 is just past the limit of 0.3.
    plane->transform()->SetLocalPosition({at.x + 0.35f, at.y, 0.0f});
    plane->PlayStationAnimation();
    EXPECT_FALSE(second->isPlaying()) << "0.3 or more away: no greeting";
}

TEST_F(CityControllerTest, MoneyEffectAndTextComeFromTheirPoolsAndGoBackToThem) {
    StartGame();
    PlaneController* city = City("Map0");
    // The pools are compared with these starting counts, so the case does not depend on how large
    // they are.
    const std::size_t effects = Idle("MoneyEffect"), special = Idle("MoneySpecialEffect"), texts = Idle("StationMoneyText");
    // The controller reads this object again when the label appears, so it has to stay alive and
    // at the same address through the wait.
    CEventObj payload;
    payload.StationProfitExpression = BigInteger(1234567);
    payload.StationProfitTextVec2 = {1.0f, 2.0f};
    payload.stationID = 2;
    root->specialMutil = 5;
    city->ShowStationMoneyText(&payload);
    root->specialMutil = 1;  // the boost ends before the effect goes back
    EXPECT_EQ(Idle("MoneySpecialEffect"), special - 1) << "the Special boost takes the special effect";
    EXPECT_EQ(Idle("MoneyEffect"), effects);
    engine::Transform* money = city->transform()->Find("MoneyParent");
    ASSERT_EQ(money->childCount(), 1);
    // x and y come from the payload, and the depth 0.7 is added by the controller.
    EXPECT_EQ(money->GetChild(0)->localPosition(), (engine::Vector3{1.0f, 2.0f, 0.7f}));
    EXPECT_TRUE(money->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());

    // The multiplier is in hundredths: 200 means a factor of 2, which turns 2,000,000 into the 4M
    // expected below.
    GameDataUtils::_userData.resetProfitMutil = 200.0f;
    payload.StationProfitExpression = BigInteger(2000000);  // read when the text appears, not before
    Run(0.25f);
    EXPECT_EQ(Idle("StationMoneyText"), texts - 1);
    ASSERT_EQ(money->childCount(), 2);
    // The effect was attached first and is child 0, so the later text is child 1.
    engine::Transform* text = money->GetChild(1);
    auto* mesh = text->Find("Text")->gameObject()->GetComponent<engine::TextMesh>();
    EXPECT_EQ(mesh->text, "4M") << "2,000,000 with the investment factor 2";
    EXPECT_EQ(mesh->color, (engine::Color{1, 1, 1, 0.75f})) << "tower 2's colour";
    EXPECT_EQ(text->localScale(), (engine::Vector3{0.15f, 0.15f, 0.0f}));
    EXPECT_NEAR(text->localPosition().x, 1.0f, 1e-5f);
    // 0.25 + 1.1 = 1.35 s after the arrival: the effect has gone back, while the text has finished
    // rising but is still out.
    Run(1.1f);
    EXPECT_EQ(Idle("MoneySpecialEffect"), special) << "back to the pool it came from, after 0.8 s";
    EXPECT_EQ(Idle("MoneyEffect"), effects);
    // The city's own height is taken off the world position. What is left is the payload's 2.0, a
    // starting offset of 0.15 and the rise of 0.3.
    EXPECT_NEAR(text->position().y - city->transform()->position().y, 2.0f + 0.15f + 0.3f, 1e-4f) << "rose 0.3";
    Run(0.4f);
    EXPECT_EQ(Idle("StationMoneyText"), texts) << "the text goes back after rising and fading";
    EXPECT_EQ(money->childCount(), 0);
}

TEST_F(CityControllerTest, AStationShowsAFewLabelsAtATimeOneAfterTheOther) {
    StartGame();
    PlaneController* city = City("Map0");
    engine::Transform* money = city->transform()->Find("MoneyParent");
    // Labels at the two stations of this test (the city's own planes show theirs elsewhere).
    const auto labels = [&] {
        int n = 0;
        for (int i = 0; i < money->childCount(); ++i) {
            engine::Transform* t = money->GetChild(i);
            // The absolute value matches both test stations, at x = 1 and x = -1. The search for a
            // Text child leaves out the money effects, which hang under the same parent.
            n += t->Find("Text") && std::abs(std::abs(t->localPosition().x) - 1.0f) < 1e-3f ? 1 : 0;
        }
        return n;
    };
    // The payloads are read after a delay, so they are kept until the case ends. The unique_ptrs
    // hold their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<CEventObj>> arrivals;
    const auto arrive = [&](engine::Vector2 at) {
        arrivals.push_back(std::make_unique<CEventObj>());
        arrivals.back()->StationProfitExpression = BigInteger(580000);
        arrivals.back()->StationProfitTextVec2 = at;
        city->ShowStationMoneyText(arrivals.back().get());
    };
    for (int i = 0; i < 10; ++i) arrive({1.0f, 2.0f});
    arrive({-1.0f, 0.5f});  // another station
    Run(0.25f);
    EXPECT_EQ(labels(), 2) << "ten planes at once over one station: one label there, one at the other station";
    for (int step = 0; step < 8; ++step) {  // a plane every 0.1 s
        arrive({1.0f, 2.0f});
        Run(0.1f);
    }
    Run(0.2f);
    // The 1 is the label at the other station, which is still up after 0.25 + 0.8 + 0.2 = 1.25 s.
    // The rest is the limit for the busy station.
    EXPECT_EQ(labels(), 1 + StationLabelLimit::kAtOnce) << "a second label once the first has risen, never more";
    Run(2.0f);
    EXPECT_EQ(labels(), 0);
    // Shows that labels which have gone free their places, so the limit does not block the station
    // for good.
    arrive({1.0f, 2.0f});
    Run(0.25f);
    EXPECT_EQ(labels(), 1) << "a new label once the others are gone";
}

TEST_F(CityControllerTest, ALockedCityShowsItsUnlockLevelAndUnlockingBuildsIt) {
    StartGame();
    PlaneController* city = City("Map1");
    int raised = 0;
    // Registered before the city is opened, so the final count of one covers the visit as well as
    // the unlocking.
    auto listener = ListenerDel<CEventObj>::Make(this, 1, [&](const std::string&, CEventObj*) { ++raised; });
    CEventMonitor<CEventObj>::AddEventListener("UpdateLockSprite", listener);
    root->OpenCityStation("Map1");
    ASSERT_NE(city->MapLock, nullptr);
    EXPECT_TRUE(city->MapLock->activeSelf());
    EXPECT_EQ(city->mapMoneyDeblockText->text, GameDataUtils::GetUnitLanguageStr("LEVEL") + " 20");
    EXPECT_EQ(city->moneyTextRenderer->sortingLayer, engine::SortingLayer::Platform);
    EXPECT_EQ(city->unLockTextRenderer->sortingOrder, 2);
    EXPECT_FALSE(city->planeType.has_value()) << "a locked city is not built";
    ASSERT_NE(city->mapDeblickSprite->material, nullptr);
    EXPECT_TRUE(city->mapDeblickSprite->material->grey) << "grey while the player's level is below 20";
    // The level is written straight into the user data with no call to the city, so the lock has
    // to notice it while the world runs.
    GameDataUtils::_userData.currentUserLevel = 20;
    Run(1.05f);
    EXPECT_EQ(city->mapDeblickSprite->material, city->mapDeblockSpriteMat) << "in colour once it can be opened";
    ASSERT_EQ(city->countryArray.size(), 3u);
    // Three speed areas per city: the first of city 1 is 3 x 1 = 3.
    EXPECT_EQ(city->countryArray[0]->gameObject()->name, "Country3") << "city 1 uses the speed areas 3 to 5";

    city->OpenMaplock();
    EXPECT_TRUE(Record(1).UnLock) << "written back to the city list";
    EXPECT_EQ(root->lastGameCityData.currentCity, "Map1") << "the events move to the newly opened city";
    EXPECT_FALSE(city->MapLock->activeSelf());
    EXPECT_TRUE(city->planeType.has_value());
    EXPECT_EQ(raised, 1);

    // If the second call copied the city's record again, this value would be overwritten.
    root->lastGameCityData.currentProfitLevel = 99;  // a marker
    city->OpenMaplock();
    EXPECT_EQ(root->lastGameCityData.currentProfitLevel, 99) << "unlocking the city it already is changes nothing";
    // The callback holds a reference to a local counter, so it has to be gone before the case
    // returns.
    CEventMonitor<CEventObj>::RemoveEventListener("UpdateLockSprite", listener);
}

TEST_F(CityControllerTest, HintsTakeTheCameraColumnAndTheGivenOpacity) {
    StartGame();
    PlaneController* city = City("Map0");
    // Puts the camera off x = 0, so that a hint left in its default column would be noticed.
    engine::GameObject::Find("Main Camera")->transform()->SetPosition({1.5f, 1.0f, 0.0f});
    // -1 is no possible opacity, so it still being there later proves that no event came.
    float seen = -1;
    auto listener = ListenerDel<CEventObj>::Make(this, 2, [&](const std::string&, CEventObj* o) { seen = o->jumpCityAlpha; });
    CEventMonitor<CEventObj>::AddEventListener("JumpCityBottomAlpha", listener);
    city->TopJumpCityToAlpha(0.5f);
    EXPECT_FLOAT_EQ(city->jumpNextSprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(city->jumpNextText->color.a, 0.5f);
    EXPECT_FLOAT_EQ(city->jumpNextText->color.r, city->jumpCityTextColor.r);
    // The hint's parent is what moves to the camera's column; the sprite goes along as its child.
    EXPECT_FLOAT_EQ(city->jumpNextSprite->transform()->parent()->position().x, 1.5f);
    EXPECT_FLOAT_EQ(seen, -1) << "only the bottom hint raises the event";
    city->BottomJumpCityToAlpha(0.25f);
    EXPECT_FLOAT_EQ(seen, 0.25f);
    EXPECT_FLOAT_EQ(city->jumpPreviousSprite->color.a, 0.25f);
    EXPECT_FLOAT_EQ(city->jumpPreviousText->transform()->parent()->position().x, 1.5f);
    CEventMonitor<CEventObj>::RemoveEventListener("JumpCityBottomAlpha", listener);
}

TEST_F(CityControllerTest, BombSendsOnlyThePlanesFlyingNormallyToAttack) {
    Content(0, 0, true, {2, 0, 0});
    StartGame();
    // The second plane is created after one second, so at 1.05 s it exists but has not taken off.
    // Its state is already normal, which is why the state alone cannot decide who is sent.
    Run(1.05f);
    std::vector<PlaneItem*> planes = Planes("Map0", 0);
    ASSERT_EQ(planes.size(), 2u);
    ASSERT_TRUE(planes[0]->isFlying);
    ASSERT_FALSE(planes[1]->isFlying);
    City("Map0")->BombMonster();
    EXPECT_EQ(planes[0]->planeFlyState, PlaneFlyState::attack);
    EXPECT_EQ(planes[1]->planeFlyState, PlaneFlyState::normal);
}

TEST_F(CityControllerTest, RemovingACityGivesEverythingBackAndStopsItsPlanesAndItsBuild) {
    Content(0, 0, true, {3, 0, 0});
    StartGame();
    PlaneController* city = City("Map0");
    // Two of the three planes are out at this point, so the reset comes in the middle of the
    // build.
    Run(1.0f);
    ASSERT_EQ(Planes("Map0", 0).size(), 2u);
    const std::size_t planesIdle = Idle("PlaneItem"), stationsIdle = Idle("StationItem"), linesIdle = Idle("PlaneTrail");
    city->ClearCityData();
    EXPECT_EQ(Idle("PlaneItem"), planesIdle + 2);
    // One station, because the city is still at its first Airline level.
    EXPECT_EQ(Idle("StationItem"), stationsIdle + 1);
    EXPECT_EQ(Idle("PlaneTrail"), linesIdle + 2);
    EXPECT_TRUE(city->currentPlaneInWorld.empty());
    for (PlaneItem* p : Planes("Map0", 0)) {
        EXPECT_TRUE(p->isReset);
        EXPECT_FALSE(p->isFlying);
        EXPECT_TRUE(p->planeLineTrail->positions.empty());
        EXPECT_TRUE(p->trailRenderer->points().empty()) << "no trail left in the city";
    }
    EXPECT_FALSE(city->planeType.has_value());
    EXPECT_TRUE((*city->flyingLineNameList)[0]->empty());
    // The third plane was due one second after the second. Had the build gone on, it would have
    // taken a plane from the pool within this wait.
    Run(3.0f);
    EXPECT_EQ(Idle("PlaneItem"), planesIdle + 2) << "the build routine ended with the reset";
}

}  // namespace
