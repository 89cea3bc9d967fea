// Moves the main camera over the column of cities with one finger: drags pan inside the current
// city, a drag far past an edge arms the neighbouring city and a release glides there; without a
// finger the camera springs back inside the city's band.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class MapRoot;
class PlaneController;

class CameraController : public engine::Component {
    ENGINE_COMPONENT("CameraController")
public:
    engine::Vector2 vec2Distance{};   ///< x: half-width of the pan range; y: height of the city's top edge
    float moveSpeed = 0.3f;           ///< factor of vertical drags (slows near the edges)
    float moveSpeedInPhone = 0.07f;   ///< factor of horizontal drags and the normal vertical factor
    float moveMutil = 4.0f;           ///< divisor of the slowed vertical factor
    float offset = 1.0f;              ///< length of the hint zone beyond each edge
    float offsetSpeed = 3.0f;         ///< spring-back speed
    float citySpeed = 5.0f;           ///< glide speed toward a neighbouring city
    float specialPositionY = 0.94f;   ///< bottom edge of the first city (absolute height)
    std::vector<PlaneController*> mapTransforms;  ///< the cities' controllers in map-root order
    MapRoot* mapRoot = nullptr;       ///< set in the scene
    int currentLevel = 0;             ///< index of the current city in mapTransforms
    float jumpCityAlpha = 0.0f;       ///< alpha last given to a neighbouring-city hint
    engine::Vector2 firstPosition{};  ///< press point (world)
    engine::Vector2 lastPosition{};   ///< the pointer's latest world point while dragging
    bool isNext = false;              ///< a release now opens the next city
    bool isPrevious = false;          ///< a release now opens the previous city
    bool isMoveing = false;           ///< gliding to a neighbouring city

    /// The slowed vertical factor near and beyond the edges.
    float SlowSpeed() const { return 0.05f / moveMutil; }

    void InitCamera(int _currentLevel);
    void LerpCamera(int _currentLevel);
    /// The drag is mostly horizontal.
    bool MoveRate() const;

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Update() override;

private:
    void TouchMove();
    void TouchEnd();
    PlaneController* CurrentCityController() const;
    engine::Vector3 P() const;
    void Place(float x, float y);
    engine::Vector2 PointerWorld() const;

    std::string mapRootPath_;
};
