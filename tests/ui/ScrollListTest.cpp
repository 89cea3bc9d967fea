// The recycling scroll list: layout in both directions and orders, recycling while scrolling, the
// animated move to the end, drags through the canvas input, and the example scene drawn offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/OffscreenDisplay.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/scroll/example/ExampleCell.h"
#include "ui/scroll/example/ExampleTableController.h"
#include "world/WorldFixture.h"

namespace {

using CommonWorkFlow::ExampleItem;
using CommonWorkFlow::ExampleTableController;

// Drives the recycling list on a canvas built in code and checks which data indices its cells
// show. A test calls MakeList, gives the list data made by Items, moves it by a normalised
// position, an animation or pointer input, and reads the cells back. MakeList comes first, because
// it fills the list and scroll pointers that the other helpers follow. The expected numbers rest
// on cells of 200 units with 20 between them, so a cell starts 220 units after the one before. The
// last test loads the shipped example scene instead.
std::vector<ExampleItem> Items(int n) {
    std::vector<ExampleItem> v;
    for (int i = 0; i < n; ++i) v.push_back({"item " + std::to_string(i)});
    return v;
}

// The world fixture gives the animated move its game object and scheduler where a test starts the game.
class ScrollListTest : public worldtest::WorldFixture {
protected:
    /// A list on a canvas of 1080 x 1920: a view `w` x `h` centred, no padding unless given.
    ExampleTableController* MakeList(bool horizontal, bool reverse, float w, float h, float cell = 200.0f,
                                     nlohmann::json padding = nlohmann::json::object()) {
        // The viewport's anchors run from corner to corner with no extra size, so it takes the
        // list's own w x h. The content's pivot is its top left corner, which makes cell tops
        // count down from 0. Inertia is off, so the content stays where a drag lets it go.
        nlohmann::json node = {
            {"name", "Canvas"}, {"rect", true}, {"components", {{{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}}}},
            {"children",
             {{{"name", "List"}, {"rect", true}, {"sizeDelta", {w, h}},
               {"components",
                {{{"type", "ScrollRect"}, {"horizontal", horizontal}, {"vertical", !horizontal}, {"inertia", false}},
                 {{"type", "ExampleTableController"}, {"scrollDirection", horizontal ? "Horizontal" : "Vertical"},
                  {"scrollReverse", reverse}, {"cellObject", "Prefabs/UI/ScrollListExample/ExampleCell"},
                  {"defaultCellSize", cell}, {"spacing", 20}, {"activePadding", 0}, {"contentPadding", padding},
                  {"table", "Configs/ExampleTable"}}}},
               {"children",
                {{{"name", "Viewport"}, {"rect", true}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}},
                  {"children", {{{"name", "Content"}, {"rect", true}, {"pivot", {0, 1}}}}}}}}}}}};
        engine::GameObject* root = engine::Instantiate(node);
        Frames(1);  // its start shows the shipped table; each test sets its own data after
        list = root->transform()->Find("List")->gameObject()->GetComponent<ExampleTableController>();
        scroll = list->scrollRect;
        return list;
    }
    // Follows the order of CurrentCells and takes hidden cells too, so a list without data reads
    // as {0}. A test that cares what the player sees has to filter by activeSelf.
    std::vector<int> Indices() const {
        std::vector<int> v;
        for (auto* c : list->CurrentCells()) v.push_back(c->dataIndex);
        return v;
    }
    /// Scrolls to a normalised position as a drag would, then lets the list react.
    void ScrollTo(engine::Vector2 pos) {
        scroll->SetNormalizedPosition(pos);
        Frames(1);
    }
    // Both pointers belong to the scene and are null until MakeList runs; a second MakeList points
    // them at the newer list.
    ExampleTableController* list = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollListTest, TenItemsInAViewOfSixHundredMakeThreeCellsOnALongContent) {
    MakeList(false, false, 900, 600);
    list->SetCellData(Items(10));
    // Ten cells of 200 and nine gaps of 20: 2000 + 180 = 2180.
    EXPECT_FLOAT_EQ(list->contentRectTransform->size().y, 2180.0f);
    // The third cell runs from 440 to 640 and is needed although the view ends at 600; a fourth
    // would start at 660 and is not. y points up, so the tops further down are negative.
    ASSERT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    std::vector<float> tops;
    for (auto* c : list->CurrentCells()) tops.push_back(c->Top());
    EXPECT_EQ(tops, (std::vector<float>{0.0f, -220.0f, -440.0f}));
    EXPECT_FLOAT_EQ(list->CurrentCells().front()->RectTransform()->size().x, 900.0f) << "cells span the list's width";
}

TEST_F(ScrollListTest, EmptyAndShortDataKeepTheViewsLength) {
    MakeList(false, false, 900, 600);
    list->SetCellData({});
    ASSERT_EQ(Indices(), std::vector<int>{0});
    EXPECT_FALSE(list->CurrentCells().front()->gameObject()->activeSelf()) << "a cell without data is hidden";
    EXPECT_FLOAT_EQ(list->contentRectTransform->size().y, 600.0f);
    list->SetCellData(Items(2));
    EXPECT_FLOAT_EQ(list->contentRectTransform->size().y, 600.0f) << "420 long, made as long as the view";
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1})) << "no cells for items that do not exist";
    // The cell that was hidden for the empty data has to come back once item 0 exists.
    EXPECT_TRUE(list->CurrentCells().front()->gameObject()->activeSelf());
}

TEST_F(ScrollListTest, ScrollingRecyclesAFewCellsInEveryDirectionAndOrder) {
    struct Case {
        bool horizontal, reverse;
        // A normalised y of 1 is the top of the content and an x of 0 its left edge, so reversing
        // the order swaps the two ends.
        engine::Vector2 head, tail;  ///< normalised positions of both ends
    } cases[] = {
        {false, false, {0, 1}, {0, 0}},
        {false, true, {0, 0}, {0, 1}},
        {true, false, {0, 0}, {1, 0}},
        {true, true, {1, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal" : "vertical") + (c.reverse ? " reversed" : ""));
        engine::Application::Reset();
        MakeList(c.horizontal, c.reverse, c.horizontal ? 600 : 900, c.horizontal ? 300 : 600);
        list->SetCellData(Items(50));
        EXPECT_EQ(list->CurrentCells().front()->dataIndex, 0);
        // Gathers cell addresses over the whole walk: a reused cell adds nothing, a new one does.
        // Without recycling the set would grow towards fifty.
        std::set<const void*> objects;
        // The bound lies a little above 1 because repeated float additions of 0.05 may end
        // slightly past it, and the last step has to reach the tail.
        for (float t = 0.0f; t <= 1.0001f; t += 0.05f) {
            ScrollTo({c.head.x + (c.tail.x - c.head.x) * t, c.head.y + (c.tail.y - c.head.y) * t});
            for (auto* cell : list->CurrentCells()) objects.insert(cell);
            const auto idx = Indices();
            for (std::size_t i = 1; i < idx.size(); ++i) ASSERT_EQ(idx[i], idx[i - 1] + 1) << "cells stay in data order";
        }
        EXPECT_EQ(list->CurrentCells().back()->dataIndex, 49) << "the end shows the last item";
        EXPECT_LE(objects.size(), 6u) << "a handful of cells serve fifty items";
        auto* last = static_cast<CommonWorkFlow::ExampleCell*>(list->CurrentCells().back());
        EXPECT_EQ(last->label->text, "item 49");
        ScrollTo(c.head);
        EXPECT_EQ(list->CurrentCells().front()->dataIndex, 0) << "and back at the head, the first";
    }
}

// The old offset is the difficulty. At the end of fifty items the content stands 10380 units in,
// while thirty items are 6580 long and allow 5980, and two items fit the view and allow 0. The
// list has to pull the offset back and give its cells indices that still exist.
TEST_F(ScrollListTest, DataThatShrinksWhileTheListIsScrolledShowsWithinItsBounds) {
    struct Case {
        bool horizontal, reverse;
        engine::Vector2 head, tail;
        int items;  ///< what is left of fifty
    } cases[] = {
        {false, false, {0, 1}, {0, 0}, 2},  {false, false, {0, 1}, {0, 0}, 30}, {false, true, {0, 0}, {0, 1}, 2},
        {false, true, {0, 0}, {0, 1}, 30},  {true, false, {0, 0}, {1, 0}, 2},   {true, false, {0, 0}, {1, 0}, 30},
        {true, true, {1, 0}, {0, 0}, 2},    {true, true, {1, 0}, {0, 0}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal" : "vertical") + (c.reverse ? " reversed" : "") + ", " +
                     std::to_string(c.items) + " items left");
        engine::Application::Reset();
        MakeList(c.horizontal, c.reverse, c.horizontal ? 600 : 900, c.horizontal ? 300 : 600);
        list->SetCellData(Items(50));
        for (float t = 0.0f; t <= 1.0001f; t += 0.05f)
            ScrollTo({c.head.x + (c.tail.x - c.head.x) * t, c.head.y + (c.tail.y - c.head.y) * t});
        ASSERT_EQ(list->CurrentCells().back()->dataIndex, 49);

        list->SetCellDataNotCreate(Items(c.items));
        Frames(1);
        // Takes active cells alone, since a cell without data can stay in CurrentCells while
        // hidden.
        const auto shown = [&] {
            std::vector<int> v;
            for (auto* cell : list->CurrentCells())
                if (cell->gameObject()->activeSelf()) v.push_back(cell->dataIndex);
            return v;
        };
        auto idx = shown();
        ASSERT_FALSE(idx.empty()) << "the list still shows its data";
        for (int i : idx) EXPECT_LT(i, c.items);
        EXPECT_EQ(idx.back(), c.items - 1) << "it stands at its end, within the new bounds";
        for (float t = 1.0f; t >= -0.0001f; t -= 0.05f)
            ScrollTo({c.head.x + (c.tail.x - c.head.x) * t, c.head.y + (c.tail.y - c.head.y) * t});
        idx = shown();
        ASSERT_FALSE(idx.empty());
        EXPECT_EQ(idx.front(), 0) << "and scrolls back to its head";
        for (std::size_t i = 1; i < idx.size(); ++i) EXPECT_EQ(idx[i], idx[i - 1] + 1);
    }
}

// The move lasts 0.225 s, so the callback must still be out after 0.2 s and have come after 0.3 s.
// Until then new data is held back and the scroll rect is disabled; both have to be released at
// the end.
TEST_F(ScrollListTest, TheMoveToTheEndFreezesTheListUntilItIsOver) {
    StartGame();
    MakeList(false, false, 900, 600);
    list->SetCellData(Items(10));
    bool done = false;
    list->MoveCellWithAnim(1, [&] { done = true; });
    EXPECT_TRUE(list->IsAnimPlaying());
    EXPECT_FALSE(scroll->enabled()) << "no scrolling meanwhile";
    list->SetCellDataNotCreate(Items(3));
    EXPECT_EQ(list->CellData().size(), 10u) << "new data waits for the animation";
    EXPECT_EQ(Indices(), (std::vector<int>{0, 2, 3})) << "the chosen cell went behind the last";
    Run(0.2f);
    EXPECT_FALSE(done);
    Run(0.1f);
    EXPECT_TRUE(done) << "over after 1.5 x 0.15 s";
    EXPECT_TRUE(scroll->enabled());

    engine::LogCapture log;
    // No item 42 exists and the callback is null. The failed choice is logged, yet the animation
    // state must still run out, or the data set below would be held back like the data set during
    // the first move.
    list->MoveCellWithAnim(42, nullptr);
    EXPECT_TRUE(log.Contains("Error ---- MoveCellIndexToLast (ChooseCell); NULL"));
    Run(0.3f);
    EXPECT_FALSE(list->IsAnimPlaying()) << "the animation state still ends";
    list->SetCellDataNotCreate(Items(3));
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollListTest, ADragScrollsTheListAndDoesNotClickWhatItStartedOn) {
    MakeList(false, false, 900, 600);
    list->SetCellData(Items(20));
    // The list's centre is the screen's (540 x 960 at half scale): press there, drag 200 px up.
    engine::Screen::SetSize(540, 960);
    engine::Input::FeedPointerDown({270, 480});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::FeedPointerMove({270, 480.0f + 20.0f * static_cast<float>(i)});
        Frames(1);
    }
    engine::Input::FeedPointerUp({270, 680});
    Frames(1);
    EXPECT_NEAR(list->contentRectTransform->anchoredPosition.y, 400.0f, 1.0f) << "200 screen pixels are 400 canvas units";
    // At offset 400 cell 0, from 0 to 200, is out of view, and cell 1, from 220 to 420, still
    // shows its last 20 units.
    EXPECT_EQ(list->CurrentCells().front()->dataIndex, 1) << "the first cell scrolled out and was reused";
}

TEST_F(ScrollListTest, TheExampleSceneShowsItsTableAndIsDrawn) {
    auto display = std::make_unique<engine::OffscreenDisplay>(540, 960);
    ASSERT_TRUE(display->ok());
    // LoadScene takes an index, so the scene is looked up by name in the build list. The check
    // against end() stands before the subtraction, which would otherwise give an index past the
    // list.
    const auto scenes = engine::SceneManager::BuildScenes();
    const auto at = std::find(scenes.begin(), scenes.end(), "ScrollListExample");
    ASSERT_NE(at, scenes.end());
    ASSERT_TRUE(engine::SceneManager::LoadScene(static_cast<int>(at - scenes.begin())));
    Frames(2);
    auto* vertical = engine::GameObject::Find("Canvas/VerticalList")->GetComponent<ExampleTableController>();
    ASSERT_EQ(vertical->CellData().size(), 20u);
    EXPECT_EQ(static_cast<CommonWorkFlow::ExampleCell*>(vertical->CurrentCells().front())->label->text, "Amsterdam");
    auto* horizontal = engine::GameObject::Find("Canvas/HorizontalList")->GetComponent<ExampleTableController>();
    EXPECT_EQ(horizontal->CurrentCells().front()->dataIndex, 0);
    display->DrawNow();
    const auto file = std::string(AIRPORT_BINARY_DIR) + "/pictures/ScrollListExample.png";
    std::filesystem::create_directories(std::string(AIRPORT_BINARY_DIR) + "/pictures");
    EXPECT_TRUE(display->SaveScreenshot(file));
}

}  // namespace
