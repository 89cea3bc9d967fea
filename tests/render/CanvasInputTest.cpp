// Pointer input on the canvas through fed pointer events: button clicks, event-trigger entries,
// what catches the pointer (topmost graphic, canvas groups, masks), slider drags, and the pointer-
// over-canvas flag, all before the components' Update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::Button;
using engine::EventTrigger;
using engine::EventTriggerType;
using engine::GameObject;
using engine::Input;
using engine::Vector2;

/// Records in Update whether a flag was already set this frame.
class UpdateProbe : public engine::Component {
    ENGINE_COMPONENT("UpdateProbe")
public:
    // Must be set before the next frame, because Update reads through it without a null check.
    const int* clicks = nullptr;
    int seenInUpdate = 0;
    // Overwritten every frame, so it keeps what the latest Update saw.
    void Update() override { seenInUpdate = *clicks; }
};

// Builds one canvas per test and records button clicks by name, in order. Tests place elements in
// canvas units around the centre, convert such points with At, and feed pointer events that the
// next frame handles.
class CanvasInputTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);  // the canvas at its reference size: one unit, one pixel
        // Clears pointer state kept outside the canvas objects, so a press left over from another
        // test cannot leak in.
        engine::CanvasInput::Reset();
        canvas_ = GameObject::Create("UI_Canvas", nullptr, true)->AddComponent<engine::Canvas>();
    }

public:
    // Public because the table of cases below calls it through a CanvasInputTest reference, which
    // protected access would forbid from a derived test class. A null parent means the canvas
    // itself.
    GameObject* Element(const std::string& name, engine::Transform* parent, float x, float y, float w, float h) {
        GameObject* obj = GameObject::Create(name, parent ? parent : canvas_->transform(), true);
        obj->rectTransform()->anchoredPosition = {x, y};
        obj->rectTransform()->sizeDelta = {w, h};
        return obj;
    }
    Button* MakeButton(const std::string& name, float x, float y, float w = 200, float h = 100, engine::Transform* parent = nullptr) {
        GameObject* obj = Element(name, parent, x, y, w, h);
        // The image is the graphic that the pointer hits; the button itself only reacts to it.
        obj->AddComponent<engine::Image>();
        auto* b = obj->AddComponent<Button>();
        // `name` is captured by copy, because the listener outlives this call.
        b->onClick.AddListener([this, name] { clicks_.push_back(name); });
        return b;
    }

protected:
    /// Canvas point (origin at the centre) to screen pixels (origin bottom-left).
    static Vector2 At(float cx, float cy) { return {540 + cx, 960 + cy}; }
    // Press and release get a frame each, so the canvas handles them as two separate steps.
    void Tap(Vector2 down, Vector2 up) {
        Input::FeedPointerDown(down);
        Frames(1);
        Input::FeedPointerUp(up);
        Frames(1);
    }
    void Tap(Vector2 p) { Tap(p, p); }

    engine::Canvas* canvas_ = nullptr;
    std::vector<std::string> clicks_;
};

TEST_F(CanvasInputTest, PressAndReleaseOverAButtonClicksIt) {
    Button* b = MakeButton("ok", 0, 0);
    Input::FeedPointerDown(At(50, 20));
    Frames(1);
    EXPECT_TRUE(b->pressed) << "the pressed look shows while the pointer is down";
    EXPECT_TRUE(clicks_.empty()) << "no click before the release";
    EXPECT_TRUE(Input::IsPointerOverUI());
    // Still inside: the button reaches 100 units sideways and 50 up and down from its centre.
    Input::FeedPointerUp(At(-90, -40));  // released elsewhere on the same button
    Frames(1);
    EXPECT_FALSE(b->pressed);
    EXPECT_EQ(clicks_, std::vector<std::string>{"ok"});
    Frames(3);
    EXPECT_EQ(clicks_.size(), 1u) << "one click per release";
}

TEST_F(CanvasInputTest, NoClickWhenThePointerMovesOffOrStartsOutside) {
    MakeButton("ok", 0, 0);
    // x = 300 is well outside the button's half width of 100. The two taps cover leaving it and
    // entering it while held.
    Tap(At(0, 0), At(300, 0));
    Tap(At(300, 0), At(0, 0));
    EXPECT_TRUE(clicks_.empty());
    // No button is pressed here; moving alone must update the flag.
    Input::FeedPointerMove(At(300, 0));
    Frames(1);
    EXPECT_FALSE(Input::IsPointerOverUI());
    Input::FeedPointerMove(At(0, 0));
    Frames(1);
    EXPECT_TRUE(Input::IsPointerOverUI()) << "hovering counts too";
}

TEST_F(CanvasInputTest, WhatCatchesThePointer) {
    // `arrange` alters the scene before the tap. The first row changes nothing and so proves that
    // the cover blocks by default; without it the rows that let the tap through would prove
    // little.
    struct Case {
        const char* what;
        void (*arrange)(CanvasInputTest&, Button* below, GameObject* cover);
        bool clicked;
    } cases[] = {
        {"an image on top blocks the button", [](CanvasInputTest&, Button*, GameObject*) {}, false},
        {"an image that is no raycast target lets it through",
         [](CanvasInputTest&, Button*, GameObject* cover) { cover->GetComponent<engine::Image>()->raycastTarget = false; }, true},
        {"a canvas group that does not block lets it through",
         [](CanvasInputTest&, Button*, GameObject* cover) { cover->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, true},
        {"an inactive cover does not block", [](CanvasInputTest&, Button*, GameObject* cover) { cover->SetActive(false); }, true},
        {"a disabled image does not block",
         [](CanvasInputTest&, Button*, GameObject* cover) { cover->GetComponent<engine::Image>()->SetEnabled(false); }, true},
        {"a cover outside its mask does not block",
         [](CanvasInputTest& t, Button*, GameObject* cover) {
             // The mask spans only x 475 to 525, far from the tap at (10, 10).
             GameObject* mask = t.Element("mask", nullptr, 500, 0, 50, 50);
             mask->AddComponent<engine::RectMask2D>();
             // Passing true keeps the world position, so the cover stays over the button and only
             // the mask can take it out of the pointer's way.
             cover->transform()->SetParent(mask->transform(), true);
             EXPECT_NEAR(cover->transform()->position().x, 0.0f, 1e-3f) << "still over the button";
         },
         true},
        {"a button that is not interactable does not click",
         [](CanvasInputTest&, Button* below, GameObject* cover) {
             // The cover is out of the way here, so a missing click can only come from the
             // button's own setting.
             cover->SetActive(false);
             below->interactable = false;
         },
         false},
        {"a canvas group forbidding interaction stops the click",
         [](CanvasInputTest&, Button* below, GameObject* cover) {
             cover->SetActive(false);
             below->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
         },
         false},
    };
    for (const auto& c : cases) {
        clicks_.clear();
        // Each case gets its own root, so destroying it removes everything that was arranged.
        GameObject* root = Element("case", nullptr, 0, 0, 1080, 1920);
        Button* below = MakeButton("below", 0, 0, 200, 100, root->transform());
        // Created after the button under the same parent, so it is drawn above it and gets the
        // pointer first.
        GameObject* cover = Element("cover", root->transform(), 0, 0, 400, 400);
        cover->AddComponent<engine::Image>();
        c.arrange(*this, below, cover);
        Tap(At(10, 10));
        EXPECT_EQ(!clicks_.empty(), c.clicked) << c.what;
        GameObject::Destroy(root);
        // Lets the destruction finish before the next case builds its scene.
        Frames(1);
    }
}

TEST_F(CanvasInputTest, TheTopmostControlAndItsParentsGetThePress) {
    MakeButton("first", 0, 0);
    MakeButton("second", 50, 0);  // later sibling, drawn over the first where they overlap
    // The first button covers x -100 to 100 and the second -50 to 150. Both contain 20, where the
    // later one wins; -80 belongs to the first alone.
    Tap(At(20, 0));
    Tap(At(-80, 0));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"second", "first"}));

    // A label inside a button catches the pointer; the press goes up to the button.
    clicks_.clear();
    Button* withLabel = MakeButton("labelled", 0, 500);
    GameObject* label = Element("Text", withLabel->transform(), 0, 0, 180, 80);
    label->AddComponent<engine::Text>()->text = "OK";
    // The label has no click handler of its own, so the search has to continue up through its
    // parents.
    Tap(At(0, 500));
    EXPECT_EQ(clicks_, std::vector<std::string>{"labelled"});

    // A canvas of a higher sorting order is on top.
    clicks_.clear();
    auto* top = GameObject::Create("Top", nullptr, true)->AddComponent<engine::Canvas>();
    top->sortingOrder = 5;
    // The spot at x = -40 is also covered by both earlier buttons; only the sorting order puts
    // this one ahead.
    MakeButton("onTopCanvas", -40, 0, 100, 100, top->transform());
    Tap(At(-40, 0));
    EXPECT_EQ(clicks_, std::vector<std::string>{"onTopCanvas"});
}

TEST_F(CanvasInputTest, EventTriggerEntriesGetDownUpAndClick) {
    GameObject* obj = Element("finger", nullptr, 0, 0, 300, 300);
    obj->AddComponent<engine::Image>();
    auto* trigger = obj->AddComponent<EventTrigger>();
    std::vector<std::string> events;
    // Builds an entry that logs its name. The name is captured by value and the log by reference,
    // so the log must outlive the trigger's use.
    auto entry = [&](EventTriggerType type, const char* name) {
        EventTrigger::Entry e;
        e.eventID = type;
        e.callback.push_back([&events, name](engine::PointerEventData* d) {
            ASSERT_NE(d, nullptr);
            events.push_back(name);
        });
        trigger->triggers.push_back(e);
    };
    // Click is registered first on purpose of the check: the expected order, down, up, click,
    // follows the pointer and not the list.
    entry(EventTriggerType::PointerClick, "click");
    entry(EventTriggerType::PointerDown, "down");
    entry(EventTriggerType::PointerUp, "up");
    Tap(At(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

    // Released away from it: up, but no click.
    events.clear();
    // The element reaches 150 units from its centre, so 400 is outside. The release still goes to
    // whatever took the press, which lets a handler end what it began.
    Tap(At(0, 0), At(400, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    events.clear();
    // Switches off every entry, not just the click.
    trigger->interactable = false;
    Tap(At(0, 0));
    EXPECT_TRUE(events.empty());
}

TEST_F(CanvasInputTest, ClickHandlersRunBeforeUpdateAndMayDestroyTheirPanel) {
    GameObject* panel = Element("panel", nullptr, 0, 0, 600, 600);
    Button* close = MakeButton("close", 0, 0, 200, 100, panel->transform());
    int clicks = 0;
    // The handler destroys the panel that holds the very button being clicked, so delivery must
    // cope with its target being destroyed midway.
    close->onClick.AddListener([&] {
        ++clicks;
        GameObject::Destroy(panel);
    });
    auto* probe = GameObject::Create("probe")->AddComponent<UpdateProbe>();
    probe->clicks = &clicks;
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    // The click comes in the release frame, the last one that Tap runs. Were it delivered after
    // Update, the probe would still hold 0.
    EXPECT_EQ(probe->seenInUpdate, 1) << "the click was delivered before this frame's Update";
    EXPECT_EQ(GameObject::Find("panel"), nullptr);
    // Nothing is left at this spot, so the second tap must neither click nor count as being over
    // the canvas.
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(CanvasInputTest, SliderFollowsThePointerWhileHeld) {
    GameObject* obj = Element("volume", nullptr, 0, 0, 400, 40);
    obj->AddComponent<engine::Image>();
    auto* slider = obj->AddComponent<engine::Slider>();
    std::vector<float> seen;
    slider->onValueChanged = [&](float v) { seen.push_back(v); };
    // The slider is 400 wide and starts at -200, so -100 gives (-100 + 200) / 400 = 0.25.
    Input::FeedPointerDown(At(-100, 0));  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    // y = 30 is above the slider, whose half height is 20; a held drag continues anyway and only x
    // sets the value.
    Input::FeedPointerMove(At(100, 30));
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    Input::FeedPointerMove(At(900, 0));  // beyond the end: clamped
    Frames(1);
    EXPECT_NEAR(slider->value(), 1.0f, 1e-3f);
    Input::FeedPointerUp(At(900, 0));
    Frames(1);
    Input::FeedPointerMove(At(-200, 0));
    Frames(1);
    EXPECT_NEAR(slider->value(), 1.0f, 1e-3f) << "no drag after the release";
    // One callback for each of the three changes; the release at the same place adds none.
    EXPECT_EQ(seen.size(), 3u);

    slider->interactable = false;
    // The left end would set the value to 0 if the slider still took input.
    Tap(At(-200, 0));
    EXPECT_NEAR(slider->value(), 1.0f, 1e-3f);
}

TEST_F(CanvasInputTest, LetterboxedScreensMapThePointerToTheCanvas) {
    engine::Screen::SetSize(540, 960);  // half the reference size
    MakeButton("small", 200, 400, 100, 100);
    // At half size a canvas unit is half a pixel, so (200, 400) lies 100 and 200 pixels from the
    // screen centre at (270, 480). At() assumes full size and cannot be used here.
    Tap({270 + 100, 480 + 200});
    EXPECT_EQ(clicks_, std::vector<std::string>{"small"});
}

}  // namespace
