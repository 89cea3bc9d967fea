// The new-player guide: a pointing finger that leads a first-time player to tap the first tower,
// then to buy an Airline step, and to the first monster; it removes itself when the guide is done.
#pragma once

#include <memory>
#include <string>

#include "common/CEventObj.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animation;
}

class UINewPlayerGuidePanel : public engine::Component {
    ENGINE_COMPONENT("UINewPlayerGuidePanel")
public:
    UINewPlayerGuidePanel();

    engine::Animation* fingerAnimation = nullptr;  ///< the animation of the child "shouzhi"
    /// The payload of the last "MoveFingerToGuide" (its isShowMonsterGuide: the first monster is out).
    std::shared_ptr<CEventObj> obj;
    CEventObj* kept = nullptr;  ///< the payload the guide reads: its own or the last one raised

    /// Money the first step asks the player to save: the design's 5000 at the shipped money scale.
    static constexpr int64_t kGuideMoney = 500000;

    /// One frame of the guide.
    void GuideOperation();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MoveFingerToGuide(const std::string& key, CEventObj* payload);
    void StopFingerToGuide(const std::string& key, CEventObj* payload);
    void HideFinger();
    /// Puts the finger over a point of the map.
    void PointAtWorld(engine::Vector3 world);
    engine::Transform* finger = nullptr;
    CEventObj raised;  ///< payload of "GuideFingerPosition"
};
