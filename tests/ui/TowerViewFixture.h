// The game world with its canvas, driven by the pointer as a player drives it: taps and drags on the
// map at world points, clicks on canvas controls, and a plain stand-in panel to put over the main
// screen. Header only: every compiled file of a test folder is a test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "state/GameDataUtils.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/CenterInfo_Airport.h"
#include "world/WorldFixture.h"

namespace towerviewtest {

using engine::Vector2;

class TowerViewFixture : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
    }

    /// Starts the game and waits until the map takes taps.
    void Begin() {
        StartGame();
        Frames(3);
    }

    /// An empty panel under the canvas by that name, found there when it is opened.
    void Stand(const std::string& name) {
        auto* pm = CommonWorkFlow::UIBase::PanelManager::instance();
        engine::GameObject::Create(name, pm->UITransform(), true)->AddComponent<CommonWorkFlow::UIBase::BaseView>();
    }

    static std::string Current() {
        auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
        return ws && ws->CurPanel() ? ws->CurPanel()->name : std::string("<none>");
    }

    /// Closes whatever is over the main screen and waits until the map takes taps again.
    void BackToMap() {
        for (int i = 0; i < 4 && Current() != "UIMain_Airport"; ++i) gc->CloseCurrentPanelWithAnimation();
        gc->isOpenPhysicPanel = false;
        Frames(10);
    }

    CenterInfo_Airport* View(const std::string& city = "Map0") const { return City(city)->GetComponent<CenterInfo_Airport>(); }

    /// World position of a child of a city.
    Vector2 At(const std::string& path, const std::string& city = "Map0") const {
        engine::Transform* t = City(city)->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return {};
        engine::Vector3 p = t->position();
        return {p.x, p.y};
    }

    static Vector2 ScreenOf(Vector2 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    static void Press(Vector2 world) {
        engine::Input::FeedPointerDown(ScreenOf(world));
        Frames(1);
    }
    static void MoveTo(Vector2 world) {
        engine::Input::FeedPointerMove(ScreenOf(world));
        Frames(1);
    }
    static void Release(Vector2 world) {
        engine::Input::FeedPointerUp(ScreenOf(world));
        Frames(1);
    }
    static void Tap(Vector2 world) {
        Press(world);
        Release(world);
        Frames(1);
    }

    /// Screen point of the centre of a canvas element (pointer coordinates, origin bottom-left).
    static Vector2 ScreenOfControl(engine::GameObject* obj) {
        engine::Canvas* canvas = nullptr;
        engine::Affine2D m;
        if (!obj || !engine::CanvasFromLocal(*obj, canvas, m) || !obj->rectTransform()) {
            ADD_FAILURE() << "not on a canvas";
            return {};
        }
        engine::Rect r = obj->rectTransform()->rect();
        Vector2 p = m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        engine::CanvasPlacement place = engine::PlaceCanvas(*canvas, engine::Screen::width(), engine::Screen::height());
        Vector2 down = place.screenFromCanvas.Apply(p);
        return {down.x, static_cast<float>(engine::Screen::height()) - down.y};
    }
    /// A click on a canvas control through the pointer, as a finger gives it.
    static void Click(engine::GameObject* obj) {
        Vector2 s = ScreenOfControl(obj);
        engine::Input::FeedPointerDown(s);
        Frames(1);
        engine::Input::FeedPointerUp(s);
        Frames(1);
    }

    static StationData& Tower(int tower) {
        return (*GameDataUtils::_currentGameCityData.StationInfoList)[static_cast<std::size_t>(tower)];
    }
    static const MapAndStationData& UnlockLevels(const std::string& city = "Map0") {
        return GameDataUtils::_mapAbdStationOriginData->at(city);
    }
};

}  // namespace towerviewtest
