// What the player must reach or read on the map lies on the screen and clear of the main screen's
// panels, in every city of the tables at the camera's rest and at every screen shape the main screen
// adapts to: the towers as drawn, their lock badges and tap areas, the first tower's speed area, the
// money labels over the stations and the monster's whole walk. Rectangles come from the real panels
// and the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "state/GameDataUtils.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/CameraController.h"
#include "world/WorldFixture.h"

namespace {

/// A rectangle in screen pixels, y down.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string name;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// The screen shapes of the main screen's adaptation, and the desktop window's.
struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{720, 1520}, {1080, 2280}, {1125, 2436}, {1440, 2880}, {828, 1792},
                             {1080, 2160}, {1080, 2248}, {1080, 2316}, {1080, 1920}};

/// A money label over a station, in world units from the station point: the coin on its left, the
/// figure ("999.9M") on its right, and the rise of its second before it fades.
constexpr float kLabelLeft = 0.25f, kLabelRight = 0.66f, kLabelBottom = 0.03f, kLabelTop = 0.57f;
/// The monster's tap circle (its template's collider).
constexpr float kMonsterRadius = 0.6f;

class PlayAreaLayoutTest : public worldtest::WorldFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        WorldFixture::TearDown();
    }

    /// The screen rectangle of a panel element.
    static Box ScreenBoxOf(engine::GameObject* obj, const std::string& name) {
        engine::Canvas* canvas = nullptr;
        engine::Affine2D m;
        Box b{0, 0, 0, 0, name};
        if (!obj || !obj->rectTransform() || !engine::CanvasFromLocal(*obj, canvas, m) || !canvas) return b;
        const engine::CanvasPlacement place = engine::PlaceCanvas(*canvas, engine::Screen::width(), engine::Screen::height());
        const engine::Rect r = obj->rectTransform()->rect();
        b.x0 = b.y0 = 1e9f;
        b.x1 = b.y1 = -1e9f;
        for (engine::Vector2 corner : {engine::Vector2{r.x, r.y}, engine::Vector2{r.x + r.width, r.y},
                                       engine::Vector2{r.x, r.y + r.height}, engine::Vector2{r.x + r.width, r.y + r.height}}) {
            const engine::Vector2 s = place.screenFromCanvas.Apply(m.Apply(corner));
            b.x0 = std::min(b.x0, s.x);
            b.x1 = std::max(b.x1, s.x);
            b.y0 = std::min(b.y0, s.y);
            b.y1 = std::max(b.y1, s.y);
        }
        return b;
    }
    /// The screen rectangle of a world rectangle (centre, half sizes).
    static Box ScreenBoxOf(engine::Vector2 c, engine::Vector2 half, const std::string& name) {
        const engine::Camera* cam = engine::Camera::main();
        const float h = static_cast<float>(engine::Screen::height());
        const engine::Vector3 a = cam->WorldToScreenPoint({c.x - half.x, c.y - half.y, 0.0f});
        const engine::Vector3 b = cam->WorldToScreenPoint({c.x + half.x, c.y + half.y, 0.0f});
        return {a.x, h - b.y, b.x, h - a.y, name};
    }
    static Box SpriteBox(engine::Transform* t, const std::string& name) {
        auto* sr = t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sr || !sr->sprite) return {0, 0, 0, 0, name + " (not drawn)"};
        const engine::Vector2 size = (sr->size.x > 0 && sr->size.y > 0) ? sr->size : sr->sprite->worldSize();
        const engine::Vector3 s = t->lossyScale();
        const engine::Vector3 p = t->position();
        return ScreenBoxOf({p.x, p.y}, {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2}, name);
    }
    static Box ColliderBox(engine::Transform* t, const std::string& name) {
        if (!t) return {0, 0, 0, 0, name + " (missing)"};
        const engine::Vector3 p = t->position();
        const engine::Vector3 s = t->lossyScale();
        if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider2D>())
            return ScreenBoxOf({p.x + box->offset.x * s.x, p.y + box->offset.y * s.y},
                               {std::abs(box->size.x * s.x) / 2, std::abs(box->size.y * s.y) / 2}, name);
        if (auto* circle = t->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            const float r = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
            return ScreenBoxOf({p.x + circle->offset.x * s.x, p.y + circle->offset.y * s.y}, {r, r}, name);
        }
        return {0, 0, 0, 0, name + " (no tap area)"};
    }

    /// A new game on a screen of this shape, two frames in; returns " at WxH" for the messages.
    std::string StartAt(const Shape& shape) {
        TearDown();
        SetUp();
        engine::Screen::SetSize(shape.w, shape.h);
        StartGame();
        Frames(2);
        return " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h);
    }

    /// Every panel element the map's targets must keep clear of, with all of them showing.
    std::vector<Box> PanelBoxes() {
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
        auto* screen = obj ? obj->GetComponent<UIMain_Airport>() : nullptr;
        if (!screen) return {};
        for (engine::Component* c : std::vector<engine::Component*>{screen->speedUpBuffButton, screen->specialBuffButton,
                                                                  screen->investButton, screen->doubleProfitButton})
            if (c) c->gameObject()->SetActive(true);
        std::vector<Box> out;
        auto add = [&](const char* path, const std::string& name) {
            engine::Transform* t = obj->transform()->Find(path);
            out.push_back(ScreenBoxOf(t ? t->gameObject() : nullptr, name));
        };
        add("TopPanelInfo", "the top bar");
        add("BottomPanelInfo", "the bottom bar");
        add("TopPanelInfo/ActiveInfoObj/IncomeText", "the income figure");
        add("CenterInfo/DoubleProfitBuff", "the x2 coin");
        add("CenterInfo/DoubleProfitBuff/Text", "the x2 coin's label");
        add("CenterInfo/BuffAndInvest/SpeedBuff/Ring", "the speed offer");
        add("CenterInfo/BuffAndInvest/SpecialBuff/Ring", "the carnival offer");
        add("CenterInfo/BuffAndInvest/InvestButton", "the invest button");
        if (screen->buffContent) {
            int i = 0;
            for (engine::Transform* row : screen->buffContent->children()) {
                row->gameObject()->SetActive(true);
                out.push_back(ScreenBoxOf(row->gameObject(), "running-boost row " + std::to_string(++i)));
            }
        }
        return out;
    }

    /// What the player must see and reach in city `index` with the camera at rest over it.
    std::vector<Box> Targets(int index, const std::string& city) {
        std::vector<Box> out;
        PlaneController* c = City(city);
        if (!c) return {{0, 0, 0, 0, "the city's scene object (missing)"}};
        gc->_cameraController->InitCamera(index);
        engine::Transform* root = c->transform();
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k), tower = "tower " + std::to_string(k + 1);
            engine::Transform* body = root->Find("Towers/formItem" + n);
            out.push_back(SpriteBox(body, tower + " as drawn"));
            out.push_back(ColliderBox(body, tower + "'s tap area"));
            engine::Transform* badge = root->Find("TowerTips/Badge" + n + "/PlatformLock" + n);
            out.push_back(SpriteBox(badge, tower + "'s lock badge"));
            out.push_back(ColliderBox(badge, tower + "'s lock badge tap area"));
        }
        out.push_back(ColliderBox(root->Find("SpeedArea/Country" + std::to_string(3 * index) + "/Area_0"), "tower 1's speed area"));
        engine::Transform* money = root->Find("MoneyParent");
        if (const auto& lines = GameDataUtils::_planePathVec2)
            if (auto it = lines->find(city); it != lines->end() && it->second)
                for (const auto& [key, line] : *it->second) {
                    if (!line.path || !line.stationList) continue;
                    for (std::int32_t s : *line.stationList) {
                        if (s < 0 || s >= static_cast<std::int32_t>(line.path->size())) continue;
                        const engine::Vector2 p = (*line.path)[static_cast<std::size_t>(s)];
                        const engine::Vector3 w = money ? money->TransformPoint({p.x, p.y, 0.0f}) : engine::Vector3{p.x, p.y, 0.0f};
                        out.push_back(ScreenBoxOf({w.x + (kLabelRight - kLabelLeft) / 2, w.y + (kLabelTop + kLabelBottom) / 2},
                                                  {(kLabelRight + kLabelLeft) / 2, (kLabelTop - kLabelBottom) / 2},
                                                  "the money label of line " + key + " at point " + std::to_string(s)));
                    }
                }
        engine::Transform* frame = root->Find("PlaneParent");
        if (const auto& routes = GameDataUtils::_monsterPositionDic)
            if (auto it = routes->find(city); it != routes->end() && it->second)
                for (std::size_t r = 0; r < it->second->size(); ++r) {
                    const auto& path = (*it->second)[r].path;
                    if (!path) continue;
                    for (std::size_t i = 0; i < path->size(); ++i) {
                        const engine::Vector2 p = (*path)[i];
                        const engine::Vector3 w = frame ? frame->TransformPoint({p.x, p.y, 0.0f}) : engine::Vector3{p.x, p.y, 0.0f};
                        out.push_back(ScreenBoxOf({w.x, w.y}, {kMonsterRadius, kMonsterRadius},
                                                  "the monster on route " + std::to_string(r) + " at point " + std::to_string(i)));
                    }
                }
        return out;
    }
};

TEST_F(PlayAreaLayoutTest, EveryTargetOfEveryCityIsOnTheScreenAndClearOfThePanelsAtEveryShape) {
    std::vector<std::string> faults;
    for (const Shape& shape : kShapes) {
        const std::string at = StartAt(shape);
        const std::vector<Box> panels = PanelBoxes();
        ASSERT_GE(panels.size(), 8u) << "the main screen's parts" << at;
        const auto& cities = GameDataUtils::_cityNameDataList;
        ASSERT_TRUE(cities && !cities->empty());
        for (std::size_t i = 0; i < cities->size(); ++i) {
            const std::string& city = (*cities)[i];
            for (const Box& t : Targets(static_cast<int>(i), city)) {
                const float w = static_cast<float>(shape.w), h = static_cast<float>(shape.h);
                if (t.x0 >= t.x1 || t.y0 >= t.y1) faults.push_back(city + at + ": " + t.name);
                else if (t.x0 < 0 || t.y0 < 0 || t.x1 > w || t.y1 > h)
                    faults.push_back(city + at + ": " + t.name + " runs off the screen");
                else
                    for (const Box& p : panels)
                        if (t.Overlaps(p)) faults.push_back(city + at + ": " + t.name + " is under " + p.name);
            }
        }
    }
    std::string all;
    for (std::size_t i = 0; i < faults.size() && i < 4000; ++i) all += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " targets covered or off the screen:" << all;
}

// The centre area's buttons and rows (the x2 coin, the offers, the invest button, the running boosts)
// lie on the screen and clear of the top and bottom bars at every shape.
TEST_F(PlayAreaLayoutTest, TheCentreAreasPartsAreOnTheScreenAndClearOfTheBarsAtEveryShape) {
    std::vector<std::string> faults;
    for (const Shape& shape : kShapes) {
        const std::string at = StartAt(shape);
        const std::vector<Box> panels = PanelBoxes();
        ASSERT_GE(panels.size(), 8u) << "the main screen's parts" << at;
        const Box& top = panels[0];
        const Box& bottom = panels[1];
        ASSERT_EQ(top.name, "the top bar");
        ASSERT_EQ(bottom.name, "the bottom bar");
        for (std::size_t i = 3; i < panels.size(); ++i) {  // past the bars and the income figure on the top bar
            const Box& p = panels[i];
            if (p.x0 >= p.x1 || p.y0 >= p.y1) faults.push_back(p.name + at + " (missing)");
            else if (p.x0 < 0 || p.y0 < 0 || p.x1 > shape.w || p.y1 > shape.h) faults.push_back(p.name + at + " runs off the screen");
            for (const Box* bar : {&top, &bottom})
                if (p.Overlaps(*bar)) faults.push_back(p.name + at + " overlaps " + bar->name);
        }
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " parts of the centre area misplaced:" << all;
}

}  // namespace
