// The screen canvas drawn over the world: placement at the reference size, fills, tints of controls,
// canvas-group alpha, masks and texts with outline.
#include "RenderTestScene.h"
#include "engine/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::GameObject;
using engine::Image;
using engine::ImageType;
using rendertest::Near;

// Draws canvas elements into an offscreen picture and compares sampled pixels with the expected
// colours. Tests add elements under the canvas made in SetUp, or under a panel or mask inside it,
// and change their properties. Such a change shows only after another DrawNow, because sampling
// reads the picture last drawn. Canvas points count from the centre with y upwards, and two canvas
// units make one pixel, so x -400 to 400 is pixels 70 to 470. A sample equal to kBackground means
// that nothing covered that point.
class CanvasRenderTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        canvas_ = MakeCanvas();
    }
    // Without a parent the image hangs directly under the canvas; a parent puts it beneath a group
    // or a mask. It has no sprite, so it draws as a plain rectangle in its colour until a test
    // sets one.
    Image* AddImage(const std::string& name, float x, float y, float w, float h, Color color, engine::Transform* parent = nullptr) {
        GameObject* obj = Element(name, parent ? parent : canvas_->transform(), x, y, w, h);
        auto* img = obj->AddComponent<Image>();
        img->color = color;
        return img;
    }
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(CanvasRenderTest, ImagesSitAtTheirCanvasPlaceOverTheWorld) {
    // A world sprite right under the image: the canvas draws over the whole world.
    GameObject* w = GameObject::Create("world");
    auto* sr = w->AddComponent<engine::SpriteRenderer>();
    // 400 sprite pixels are 4 world units, or 384 screen pixels. The green therefore reaches well
    // past the 200 unit box, and canvas x 120 is outside the box but still on the sprite.
    sr->sprite = MakeSprite("#00FF00", 400);
    // The topmost layer and a large order give the sprite every sorting advantage in the world,
    // and the canvas must still cover it.
    sr->sortingLayer = engine::SortingLayer::UI;
    sr->sortingOrder = 1000;
    AddImage("box", 0, 0, 200, 200, {1, 0, 0, 1});
    auto* corner = AddImage("corner", 0, 0, 100, 100, {0, 0, 1, 1});
    auto* rt = corner->rectTransform();
    rt->anchorMin = rt->anchorMax = {1.0f, 1.0f};  // top-right corner of the canvas
    // With the pivot on the same corner as the anchors, the image's own top right touches the
    // canvas corner. Its 100 units are 50 pixels, so it covers x 490 to 540 and y 0 to 50.
    rt->pivot = {1.0f, 1.0f};
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(0, 0), {1, 0, 0}));
    EXPECT_TRUE(Near(CanvasAt(90, 90), {1, 0, 0}));
    EXPECT_TRUE(Near(CanvasAt(120, 0), {0, 1, 0})) << "the world shows around it";
    EXPECT_TRUE(Near(display_->PixelAt(535, 5), {0, 0, 1}));
    // Pixel 485 is left of the blue image and right of the green sprite, which ends at 270 + 192 =
    // 462.
    EXPECT_TRUE(Near(display_->PixelAt(485, 5), kBackground));
}

TEST_F(CanvasRenderTest, FilledImagesShowTheirFillAmount) {
    struct Case {
        const char* what;
        FillMethod method;
        // For the straight fills 0 starts at the left or bottom and 1 at the right or top.
        int origin;
        float amount;
        float filledX, filledY;  ///< a canvas point inside the fill
        float emptyX, emptyY;    ///< a canvas point of the image outside it
    } cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, -100, 0, 100, 0},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, 180, 0, 0, 0},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.3f, 0, -180, 0, 0},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, 0, 100, 0, -100},
        {"radial from the bottom, clockwise: a quarter is the lower left", FillMethod::Radial360, 0, 0.25f, -100, -100, 100, -100},
        {"radial three quarters leaves the lower right", FillMethod::Radial360, 0, 0.75f, 100, 100, 100, -100},
    };
    // The image spans -200 to 200 both ways. A quarter from the right fills x 100 to 200, so 180
    // is red and 0 is empty; 0.3 from the bottom fills y -200 to -80.
    for (const auto& c : cases) {
        Image* img = AddImage("bar", 0, 0, 400, 400, {1, 0, 0, 1});
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        display_->DrawNow();
        EXPECT_TRUE(Near(CanvasAt(c.filledX, c.filledY), {1, 0, 0})) << c.what;
        EXPECT_TRUE(Near(CanvasAt(c.emptyX, c.emptyY), kBackground)) << c.what;
        GameObject::Destroy(img->gameObject());
        // The old image must be gone before the next case draws. The third case fills y -200 to
        // -80, which would cover the fourth case's empty point at y -100.
        Frames(1);
    }
}

TEST_F(CanvasRenderTest, ControlsShowNormalPressedAndDisabledLooks) {
    Image* img = AddImage("button", 0, 0, 300, 120, {1, 1, 1, 1});
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    display_->DrawNow();
    // The image is white, so the sampled colour is the button's tint itself.
    Color normal = CanvasAt(0, 0);
    button->pressed = true;
    display_->DrawNow();
    Color pressed = CanvasAt(0, 0);
    // Released before it is disabled, so that the third sample shows the disabled look alone.
    button->pressed = false;
    button->interactable = false;
    display_->DrawNow();
    Color disabled = CanvasAt(0, 0);
    EXPECT_TRUE(Near(normal, {1, 1, 1}));
    EXPECT_TRUE(Near(pressed, {0.8f, 0.8f, 0.8f}));
    // Only an upper bound is checked here; the sampled colour then serves as the reference for the
    // group below.
    EXPECT_LT(disabled.r, 0.75f);
    // A canvas group that forbids interaction shows its controls disabled too.
    button->interactable = true;
    // The button is interactable again by now, so a disabled look can only come from this group on
    // its ancestor.
    auto* group = canvas_->gameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(0, 0), disabled, 0.02f));
}

TEST_F(CanvasRenderTest, CanvasGroupAlphaFadesEverythingBelow) {
    GameObject* panel = Element("panel", canvas_->transform(), 0, 0, 600, 600);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    AddImage("inner", 0, 0, 200, 200, {1, 1, 1, 1}, panel->transform());
    group->alpha = 0.5f;
    display_->DrawNow();
    Color half = CanvasAt(0, 0);
    // White at half alpha over the 0.2 background gives 0.2 + 0.5 * 0.8 = 0.6.
    EXPECT_NEAR(half.r, 0.2f + 0.5f * 0.8f, 0.03f);
    group->alpha = 0.0f;
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(0, 0), kBackground, 0.01f));
}

TEST_F(CanvasRenderTest, MasksClipTheirChildren) {
    GameObject* view = Element("viewport", canvas_->transform(), 0, 0, 200, 200);
    view->AddComponent<engine::RectMask2D>();
    // The content spans x -300 to 300 but the mask only -100 to 100, so x 150 is on the image and
    // outside the mask.
    AddImage("content", 0, 0, 600, 100, {0, 0, 1, 1}, view->transform());
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(90, 0), {0, 0, 1}));
    EXPECT_TRUE(Near(CanvasAt(150, 0), kBackground)) << "cut off at the mask's edge";
}

TEST_F(CanvasRenderTest, GreyMaterialAndSpritesOnImages) {
    Image* img = AddImage("icon", 0, 0, 200, 200, {1, 1, 1, 1});
    img->sprite = MakeSprite("#2080FF");
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(0, 0), {0x20 / 255.0f, 0x80 / 255.0f, 1.0f}));
    img->material = std::make_shared<engine::Material>(engine::Material{"Sprites/ImageGrey", Color::White(), true, false});
    display_->DrawNow();
    Color g = CanvasAt(0, 0);
    EXPECT_NEAR(g.r, g.g, 1.5f / 255.0f);
    EXPECT_NEAR(g.g, g.b, 1.5f / 255.0f);
    // The weighted sum is about 0.446. A plain average of the three channels would be about 0.542
    // and fail, so this pins the luminance weights.
    EXPECT_NEAR(g.r, (0x20 * 0.299f + 0x80 * 0.587f + 0xFF * 0.114f) / 255.0f, 0.02f);
}

TEST_F(CanvasRenderTest, TextsAlignInTheirRectangleAndOutlineDraws) {
    GameObject* obj = Element("label", canvas_->transform(), 0, 0, 800, 200);
    auto* text = obj->AddComponent<engine::Text>();
    // The word has to be short: the counts below look at 130 pixels at each end of the 400 pixel
    // rectangle and expect the opposite end to be empty.
    text->text = "Profit";
    text->fontSize = 60;
    text->color = {1, 1, 1, 1};
    text->alignment = engine::TextAnchor::MiddleLeft;
    display_->DrawNow();
    // The rectangle spans canvas x -400..400, pixels 70..470.
    int left = CountNonBackground(70, 430, 200, 530), right = CountNonBackground(340, 430, 470, 530);
    EXPECT_GT(left, 150);
    EXPECT_EQ(right, 0);
    text->alignment = engine::TextAnchor::MiddleRight;
    display_->DrawNow();
    EXPECT_EQ(CountNonBackground(70, 430, 200, 530), 0);
    EXPECT_GT(CountNonBackground(340, 430, 470, 530), 150);

    // An outline puts the outline colour around the white glyphs.
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = true;
    text->outlineColor = {0, 0, 0, 1};
    text->outlineWidth = 4;
    display_->DrawNow();
    // The background's 0.2 is further than 0.05 from black, so it counts neither as outline nor as
    // glyph, and nor do blended edge pixels.
    int dark = 0, white = 0;
    for (int y = 430; y < 530; ++y)
        for (int x = 70; x < 470; ++x) {
            Color c = display_->PixelAt(x, y);
            if (Near(c, {0, 0, 0}, 0.05f)) ++dark;
            if (Near(c, {1, 1, 1}, 0.05f)) ++white;
        }
    EXPECT_GT(dark, 100);
    EXPECT_GT(white, 100);
}

TEST_F(CanvasRenderTest, LongTextsWrapInsideTheirWidth) {
    GameObject* obj = Element("tip", canvas_->transform(), 0, 0, 400, 600);
    auto* text = obj->AddComponent<engine::Text>();
    text->text = "Tap the tower to buy more planes for this city";
    text->fontSize = 50;
    display_->DrawNow();
    // Nothing beyond the rectangle's sides (canvas x -200..200, pixels 170..370).
    EXPECT_EQ(CountNonBackground(0, 0, 165, 960), 0);
    // The two strips stay 5 pixels clear of the rectangle, which leaves room for soft glyph edges.
    EXPECT_EQ(CountNonBackground(375, 0, 540, 960), 0);
    // Several lines: glyph pixels well above and below the middle.
    EXPECT_GT(CountNonBackground(170, 380, 370, 440), 50);
    // The bands lie 40 to 100 pixels above and below the middle. One centred line of 25 pixel text
    // would reach neither, so both counts need wrapped lines.
    EXPECT_GT(CountNonBackground(170, 520, 370, 580), 50);
}

TEST_F(CanvasRenderTest, SliderFillFollowsItsValue) {
    GameObject* sliderObj = Element("volume", canvas_->transform(), 0, 0, 400, 40);
    GameObject* area = Element("Fill Area", sliderObj->transform(), 0, 0, 0, 0);
    // Anchors on opposite corners with a size of 0 stretch the area over the whole slider, and the
    // fill over the whole area.
    area->rectTransform()->anchorMin = {0, 0};
    area->rectTransform()->anchorMax = {1, 1};
    GameObject* fill = Element("Fill", area->transform(), 0, 0, 0, 0);
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {1, 1};
    fill->AddComponent<Image>()->color = {0, 1, 0, 1};
    // The slider is given no reference to the fill, so it has to find it among its descendants,
    // which already exist here.
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->SetValue(0.25f);
    display_->DrawNow();
    // The slider spans x -200 to 200, so a value of 0.25 ends the fill at -100 and 0.75 ends it at
    // 100.
    EXPECT_TRUE(Near(CanvasAt(-150, 0), {0, 1, 0}));
    EXPECT_TRUE(Near(CanvasAt(0, 0), kBackground));
    slider->SetValue(0.75f);
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(90, 0), {0, 1, 0}));
}

TEST_F(CanvasRenderTest, ParticlesOfACanvasEffectAreDrawnWhereTheyFly) {
    GameObject* effect = Element("effect", canvas_->transform(), 200, -300, 10, 10);
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    ps->startSpeed = 0.0f;  // they stay where they are born
    ps->startSize = 60.0f;  // canvas units
    ps->startColor = {1, 0, 0, 1};
    // The same colour at both ends keeps the sample independent of the particles' age.
    ps->endColor = {1, 0, 0, 1};
    ps->burstCount = 3;
    ps->Play();
    // No frame runs after Play, so the burst must already exist when this draws.
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(200, -300), {1, 0, 0})) << "at the effect's place on the canvas";
    // The mirrored point would turn red if the effect's offset were applied with the wrong sign.
    EXPECT_TRUE(Near(CanvasAt(-200, 300), kBackground));
    effect->SetActive(false);
    display_->DrawNow();
    EXPECT_TRUE(Near(CanvasAt(200, -300), kBackground)) << "a switched-off effect draws nothing";
}

}  // namespace
