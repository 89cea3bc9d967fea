// The guide's three steps, read from and written to the saved guide state every frame.
#include "ui/guide/UINewPlayerGuidePanel.h"

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasWalker.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"

namespace {

// Drives a pointing finger from the saved guide state. Each frame GuideOperation reads guideIndex
// and the current city's record, then places the finger over a map point, hands its transform out
// in an event, or parks it far away. Two bus events feed that same step: one swaps the payload
// read through kept, the other sets guideIndex to 3, so the next GuideOperation destroys the
// object. Awake has to run first, since it finds the finger and subscribes; OnDestroy takes both
// subscriptions back.
constexpr const char* kFirstCity = "Map0";
using Bus = CEventMonitor<CEventObj>;

}  // namespace

// obj is declared before kept, so it already exists when kept takes its pointer.
UINewPlayerGuidePanel::UINewPlayerGuidePanel() : obj(std::make_shared<CEventObj>()), kept(obj.get()) {}

void UINewPlayerGuidePanel::Awake() {
    if (engine::Transform* t = transform()->Find("shouzhi")) {
        finger = t;
        fingerAnimation = t->gameObject()->GetComponent<engine::Animation>();
    }
    HideFinger();
    Bus::AddEventListener("MoveFingerToGuide", ListenerDel<CEventObj>::Bind(this, &UINewPlayerGuidePanel::MoveFingerToGuide));
    Bus::AddEventListener("StopFingerToGuide", ListenerDel<CEventObj>::Bind(this, &UINewPlayerGuidePanel::StopFingerToGuide));
}

// The delegates are bound to this object, so the bus must drop them before it goes away.
void UINewPlayerGuidePanel::OnDestroy() {
    Bus::RemoveEventListener("MoveFingerToGuide", ListenerDel<CEventObj>::Bind(this, &UINewPlayerGuidePanel::MoveFingerToGuide));
    Bus::RemoveEventListener("StopFingerToGuide", ListenerDel<CEventObj>::Bind(this, &UINewPlayerGuidePanel::StopFingerToGuide));
}

void UINewPlayerGuidePanel::Update() { GuideOperation(); }

// A null payload falls back to the panel's own object. kept doesn't own what it points at.
void UINewPlayerGuidePanel::MoveFingerToGuide(const std::string&, CEventObj* payload) {
    // The raiser keeps its payload alive for as long as the monster is out.
    kept = payload ? payload : obj.get();
}

void UINewPlayerGuidePanel::StopFingerToGuide(const std::string&, CEventObj* payload) {
    // A payload that still reports the monster as out is ignored; a null one counts as a stop.
    if (payload && payload->isShowMonsterGuide) return;
    GameDataUtils::_userData.isFirstMonster = false;
    HideFinger();
    GameDataUtils::_userData.guideIndex = 3;
    // Lets go of the raiser's payload, which need not live on after the stop.
    kept = obj.get();
}

void UINewPlayerGuidePanel::HideFinger() {
    // Moved away instead of switched off, so a new position alone brings it back.
    if (finger) finger->SetPosition({5000.0f, 5000.0f, 0.0f});
}

void UINewPlayerGuidePanel::PointAtWorld(engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    // A missing finger gives a null parent, so the one test on parent covers both.
    engine::Transform* parent = finger ? finger->parent() : nullptr;
    engine::Vector2 local;
    if (!cam || !parent) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(world);
    if (!engine::ScreenToLocal(*parent->gameObject(), {screen.x, screen.y}, local)) return;
    finger->SetLocalPosition({local.x, local.y, 0.0f});
}

void UINewPlayerGuidePanel::GuideOperation() {
    UserCurrentData& user = GameDataUtils::_userData;
    const bool firstCity = GameDataUtils::_currentGameCityData.currentCity == kFirstCity;
    const bool saved = user.currentMoney >= kGuideMoney;
    GameController* gc = GameController::_instance;
    if (user.isNewPlayerGuide) {
        if (user.guideIndex == 0) {
            if (firstCity && !saved) {
                PlaneController* city = gc && gc->_MapRoot ? gc->_MapRoot->ControllerOf(kFirstCity) : nullptr;
                if (city && !city->countryArray.empty() && city->countryArray[0])
                    PointAtWorld(city->countryArray[0]->transform()->position());
            } else {
                // In the first city this branch means the money is saved; in another city the step
                // stays as it is and only the finger goes.
                if (firstCity) user.guideIndex = 1;
                HideFinger();
            }
        } else if (user.guideIndex == 1) {
            if (firstCity && saved) {
                if (GameDataUtils::_currentGameCityData.currentStationLevel == 1) {
                    transform()->SetAsLastSibling();
                    raised.fingerTransform = finger;
                    // Raised again each frame for as long as the station level stays at 1.
                    Bus::DisPatchEvent("GuideFingerPosition", &raised);
                } else {
                    user.guideIndex = 2;
                    transform()->SetAsFirstSibling();
                    HideFinger();
                }
            } else {
                HideFinger();
            }
        }
    }
    // Comes after the steps and outside the new-player test, so a monster overrides the place a
    // step has just given the finger.
    if (kept && kept->isShowMonsterGuide && gc && gc->_MapRoot && gc->_MapRoot->monsterItem && gc->_MapRoot->monster._objTran)
        PointAtWorld(gc->_MapRoot->monster._objTran->position());
    // Step 2 has no branch above: it waits for StopFingerToGuide to set 3.
    if (user.guideIndex > 2) {
        user.isNewPlayerGuide = false;
        engine::GameObject::Destroy(gameObject());
    }
}
