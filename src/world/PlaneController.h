// The controller of one city: its tower stations (one per Airline level, seven to a tower), its
// flight lines with the bookkeeping of free and flown lines per tower, its planes, the money shown
// at each arrival, the lock overlay of a locked city and the hints at the neighbouring cities.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/CEventObj.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "platform/DataNode.h"
#include "state/GameCityData.h"
#include "state/PathVec2.h"
#include "state/SharedList.h"
#include "world/StationLabelLimit.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

class PlaneItem;
class CenterInfo_Airport;

class PlaneController : public engine::Component {
    ENGINE_COMPONENT("PlaneController")
public:
    PlaneController();
    ~PlaneController() override;

    std::vector<CommonWorkFlow::DataNode> currentPlaneInWorld;       ///< taken from pool "PlaneItem"
    std::vector<CommonWorkFlow::DataNode> currentStationInWorld;     ///< taken from pool "StationItem"
    std::vector<CommonWorkFlow::DataNode> currentRenderLineInWorld;  ///< taken from pool "PlaneTrail"
    engine::Transform* planeParent = nullptr;         ///< "PlaneParent", looked up on first use
    engine::Transform* stationParent = nullptr;       ///< "StationParent"
    engine::Transform* stationMoneyParent = nullptr;  ///< "MoneyParent"
    engine::Transform* planeTrailParent = nullptr;    ///< "PlaneTrailParent"
    engine::GameObject* MapLock = nullptr;            ///< lock overlay, found on the first InitCityPlane
    std::vector<engine::Animation*> countryArray;     ///< speed-area animations of the three towers
    SharedList<PlaneItem*> planeItem_Station1;        ///< planes of tower 0
    SharedList<PlaneItem*> planeItem_Station2;        ///< planes of tower 1
    SharedList<PlaneItem*> planeItem_Station3;        ///< planes of tower 2
    CenterInfo_Airport* _centerInfo_Airport = nullptr;  ///< the city's tower view, wired in the scene
    engine::SpriteRenderer* jumpNextSprite = nullptr;     ///< "JumpNextTips/Image"
    engine::SpriteRenderer* jumpPreviousSprite = nullptr; ///< "JumpPreviousTips/Image"
    engine::TextMesh* jumpNextText = nullptr;             ///< "JumpNextTips/Text"
    engine::TextMesh* jumpPreviousText = nullptr;         ///< "JumpPreviousTips/Text"
    engine::Color jumpCityTextColor;    ///< initial colour of the next-city hint's text
    engine::Color jumpCitySpriteColor;  ///< initial colour of the next-city hint's image
    std::optional<std::array<int, 3>> planeCount;  ///< planes to create per tower when the city is built
    std::optional<std::array<int, 3>> planeType;   ///< plane type per tower; none until the city is built
    GameCityData mineGameCityData;                 ///< copy of the city's record
    engine::TextMesh* mapMoneyDeblockText = nullptr;      ///< "MapLock/MoneyText": the unlock level
    engine::SpriteRenderer* mapDeblickSprite = nullptr;   ///< "MapLock/Lock (1)"
    std::shared_ptr<engine::Material> mapDeblockSpriteMat;  ///< the lock sprite's initial material
    engine::Renderer* moneyTextRenderer = nullptr;        ///< of "MapLock/MoneyText"
    engine::Renderer* unLockTextRenderer = nullptr;       ///< of "MapLock/Text (1)"
    std::string mapName;   ///< the city's name, set when a plane is set up
    std::string LineName;  ///< (not used)
    int renderIndex = 0;   ///< next plane serial number
    std::string flyingLineName;  ///< scratch
    SharedList<SharedList<std::string>> deblockLineNameList;  ///< per tower: the open lines that are free
    SharedList<SharedList<std::string>> flyingLineNameList;   ///< per tower: the lines being flown
    SharedDict<std::string, PathVec2> _currentPlanePath;      ///< the city's lines by name
    std::string _MapName;  ///< the city's name, set when a station is added
    engine::SpriteRenderer* stationSprite = nullptr;       ///< the last added station's "StationItem_ani"
    engine::ParticleSystem* stationCreateEffect = nullptr; ///< the last added station's "effects_Born"
    std::vector<engine::Animation*> _stationAnimationArray;  ///< animation of every added station
    std::string cityName1, cityName2;  ///< scratch of OpenMaplock
    float recycleTime = 0.8f;      ///< seconds before a money effect goes back to its pool
    float moneyAppearTime = 0.2f;  ///< seconds between the money effect and the money text
    engine::Color moneyPower1OriginColor{1.0f, 1.0f, 1.0f, 0.75f};  ///< money text colour of tower 0
    engine::Color moneyPower2OriginColor{1.0f, 1.0f, 1.0f, 0.75f};  ///< of tower 1
    engine::Color moneyPower3OriginColor{1.0f, 1.0f, 1.0f, 0.75f};  ///< of tower 2
    float fadeTime = 0.3f;         ///< seconds of the money text fade
    std::unique_ptr<CEventObj> obj;  ///< payload of this controller's events

    void InitCityPlane();
    void SwitchCity();
    void UpdateMineCityStation();
    void AddStation(int stationLevel, bool isMineCreate);
    void InitStation();
    void AddCityPlane(int _PlaneType, int stationID);
    void ChangePlaneItemsIcons(int _PlaneType, int stationID);
    void OpenMaplock();
    void AddPlaneSpeed(int StationId);
    void BombMonster();
    void ShowStationMoneyText(CEventObj* obj);
    void RemoveCityPlane();
    void ClearFlyingLineNameList();
    void ClearCityData();
    void RestoreCityLockState();
    void LoopCenterRedPointTip();
    void ClearLoopCenterInfo();
    void TopJumpCityToAlpha(float jumpCityAlpha);
    void BottomJumpCityToAlpha(float jumpCityAlpha);

    /// The planes of tower 0, 1 or 2 (none before the city is built or for another index).
    const SharedList<PlaneItem*>& PlanesOfTower(int stationID) const;
    /// The city this controller belongs to (given by the map root when it registers the controller).
    const std::string& CityName() const { return cityName_; }
    void SetCityName(std::string name) { cityName_ = std::move(name); }

    void Awake() override;

    // Internal steps, public for the tests.
    void ChangePlaneItem(const CommonWorkFlow::DataNode& PlaneTransform, int planeType, int stationID);
    void AddStationPlaneItem(int stationID, PlaneItem* item);
    void PlaneItemInfo(PlaneItem* item, int planeType, int stationID);
    void LoopMapIsCanDeblock();

private:
    engine::Routine CreatePlane(int tower);
    engine::Routine CreatePlane1() { return CreatePlane(0); }
    engine::Routine CreatePlane2() { return CreatePlane(1); }
    engine::Routine CreatePlane3() { return CreatePlane(2); }
    engine::Transform* Child(engine::Transform*& cached, const char* name);
    void ShowMoneyText(CEventObj* obj);
    StationLabelLimit labelLimit_;  ///< the money labels rising at each station
    void PlaceHint(engine::SpriteRenderer* sprite, engine::TextMesh* text, float alpha);

    std::string cityName_;
    engine::Transform* mainCamera_ = nullptr;  ///< "Main Camera", found on first use
    unsigned build_ = 0;  ///< changes with every build and reset, so a plane routine of an earlier build ends
};
