// The root of the world: one child per city, each with its PlaneController. It registers the city
// controllers by name, picks the current city at start-up and switches it, resets the cities for an
// investment reset, answers the main screen's questions about the next level and the bottom-bar
// costs, and owns the timed boosts and the super-plane and monster events.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/CEventObj.h"
#include "engine/Component.h"
#include "platform/DataNode.h"
#include "state/BigInteger.h"
#include "state/BuffData.h"
#include "state/GameCityData.h"

namespace engine {
class Animation;
class Slider;
class Transform;
}  // namespace engine

class DBManager;
class LogicScheduler;
class MonsterItem;
class PlaneController;
class SuperPlaneItem;

class MapRoot : public engine::Component {
    ENGINE_COMPONENT("MapRoot")
public:
    MapRoot();
    ~MapRoot() override;

    LogicScheduler* m_Scheduler = nullptr;  ///< the game object's scheduler, taken in initMapRoot
    std::map<std::string, PlaneController*, std::less<>> _planeController;  ///< city name to its controller
    engine::Slider* monsterHpSlider = nullptr;                 ///< "MonsterParent/Canvas/Slider"
    engine::Animation* fingerTipToNextMapAnimation = nullptr;  ///< "jiantou_ani"

    std::string doubleBuffTimeStr;   ///< Double time left as hours:minutes:seconds
    BuffData doubleBuffData;         ///< working copy of the Double boost
    int doubleMutil = 1;             ///< 2 while Double runs
    std::chrono::seconds tsDouble{};
    std::unique_ptr<CEventObj> doubleObj;
    std::string speedBuffTimeStr;
    BuffData speedBuffData;
    int speedMutil = 1;              ///< 2 while Speed runs
    std::chrono::seconds tsSpeed{};
    std::unique_ptr<CEventObj> speedObj;
    std::string specialBuffTimeStr;
    BuffData specialBuffData;
    int specialMutil = 1;            ///< 5 while Special runs
    std::chrono::seconds tsspecial{};
    std::unique_ptr<CEventObj> specialObj;
    int speedbuffTime = 30;          ///< countdown to the next boost offer
    int speedBuffTotalTime = 30;
    std::unique_ptr<CEventObj> obj;  ///< payload of the boost-offer events
    int randomNum = 0;               ///< last draw of the boost offer
    std::string buffType;            ///< "Speed" or "Special": the boost on offer
    int speedBuffExitTime = 10;      ///< how long an offer stays
    int speedBuffExitTotalTime = 10;
    int superPlanebuffTime = 60;     ///< countdown to the super plane
    int superPlaneBuffTotalTime = 60;
    GameCityData lastGameCityData;   ///< the last unlocked city at start-up: home of the super plane and monster
    CommonWorkFlow::DataNode superPlane;
    CommonWorkFlow::DataNode trailRender;
    SuperPlaneItem* superPlaneItem = nullptr;
    engine::Transform* superPlaneParent = nullptr;  ///< "SuperPlanePlane"
    int monsterItemAppearTime = 50;  ///< countdown to the next monster draw
    int monsterItemAppearTotalTime = 50;
    float monsterRandomNum = 0.0f;
    CommonWorkFlow::DataNode monster;
    MonsterItem* monsterItem = nullptr;
    engine::Transform* monsterItemParent = nullptr;  ///< "MonsterParent"
    int planeCount = 0;              ///< planes bought in the monster's city (its hit points / 10)
    int disappearTime = 50;          ///< monster lifetime countdown
    int disappearTotalTime = 50;
    int attackTime = 5;              ///< monster fire period
    int attackTotalTime = 5;

    // ---- Cities and progression ----
    void initMapRoot();
    void InitGameSystemData();
    void InitLastCity();
    void OpenCityStation(const std::string& mapName);
    void ResetCityInfo();
    void ResetCityLockState();
    void UpdateTopPanelInfo_UIMain();
    /// Next cost of the Profit, Speed and Airline buttons; -1 where there is none.
    std::array<BigInteger, 3> UpdateBottomPanelInfo_UIMain();
    bool IsMaxLevel();
    bool IsMaxBottomButton(int index);

    /// The controller of a city, or none (logged: the scene and the city list disagree).
    PlaneController* ControllerOf(std::string_view cityName) const;
    /// The data manager on the native-bridge object (or one of our own when there is no bridge; its
    /// operations work on the shared state only).
    static DBManager& DataManager();

    // ---- Timed boosts ----
    void AddBuff(const std::string& BuffName);
    void ReduceBuffTime();
    void LoopDoubleBuffTime();
    void LoopSpeedBuffTime();
    void LoopSpecialBuffTime();
    void LoopSpeedBuffAppearTime();
    void ClearLoopSpeedBuffExitTime();
    /// Counts the video pauses down, one a second, while one runs (started at a boost's end and at start-up).
    void LoopVideoPause();
    /// Chooses and shows a boost offer once a rewarded video is ready.
    void JudgeIsHasAds();
    /// One step of the offer's visible time.
    void loopSpeedBuffExitTime();
    /// Seconds as hours:minutes:seconds, unpadded (299 reads 0:4:59).
    static std::string BuffTimeText(int64_t seconds);

    // ---- Bonus events ----
    /// One step of the super-plane countdown. Called from outside it (start-up, the end of a flight,
    /// the panel, the reset) it restarts the countdown instead of running a second one beside it.
    void LoopSuperPlaneBuffAppearTime();
    void AppearSuperPlane();
    void SuperPlaneItemInfo();
    void ClearSuperPlaneItem();
    void LoopMonsterItemAppearTime();
    void AppearMonsterItem();
    void MonsterItemInfo();
    void MonsterItemDisappearTime();
    void ClearMonsterItem(bool isKill);
    /// Whether a draw of the monster countdown brings the monster (1 in 8).
    static bool MonsterComes(float draw) { return draw < 0.125f; }
    /// The events' city becomes the last city of the unbroken run of unlocked cities (after a reset).
    void FollowLastUnlockedCity();
    bool IsSuperPlaneOut() const { return superPlaneOut_; }
    bool IsMonsterOut() const { return monsterOut_; }

private:
    /// What one boost's countdown step works on.
    struct BuffStepPlan {
        const char* name;
        BuffData* shared;
        BuffData* working;
        int* mutil;
        int runningMutil;
        std::chrono::seconds* span;
        std::string* text;
        CEventObj* payload;
        std::int32_t* pause;       ///< the video pause that the end of a run starts
        std::int32_t pauseLength;  ///< its seconds
    };
    /// The running half of a countdown step; false when the boost has ended.
    bool BuffStep(const BuffStepPlan& plan);
    /// The end of a boost; the end of Speed or Special starts the offer countdown again.
    void EndBuff(const BuffStepPlan& plan, bool restartsOffer);

    void RebuildCurrentCityLists();
    void SetCurrentPlanePath(const std::string& cityName);

    void SuperPlaneStep();
    /// Opens the monster reward panel, waiting while another panel of the map is up.
    void OpenMonsterBonusWhenFree();
    bool superPlaneOut_ = false;  ///< a super plane appeared and is not cleared yet
    bool monsterOut_ = false;     ///< a monster appeared and is not cleared yet
};
