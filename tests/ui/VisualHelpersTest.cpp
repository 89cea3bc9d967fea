// Visual helpers: grey materials, the outline switch, hex colours, device classes, colour memos,
// the grey-out test switch, the animator helper, the one-shot effect and the auto-hide.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/widgets/AnimatorHelper.h"
#include "ui/widgets/Animator_Effect_hide.h"
#include "ui/widgets/AutoHide.h"
#include "ui/widgets/DeviceUtil.h"
#include "ui/widgets/HexColor.h"
#include "ui/widgets/ImageGrey.h"
#include "ui/widgets/TKitBaseSprite.h"
#include "ui/widgets/TkitTextMesh.h"
#include "ui/widgets/mTextOutline.h"
#include "ui/widgets/testGrey.h"

namespace {

using engine::Color;
using engine::GameObject;

// Tests that need components put them on a fresh GameObject, call the helper and read the result
// from the engine component beside it; where the effect comes from an update, Frames steps the
// engine first. Components are added in a deliberate order, since helpers look up their Image,
// Text or Animator on the same object without being handed it. The screen size is static engine
// state that outlives a single test, so this fixture restores it.
class VisualHelpersTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        // DeviceClassesByScreenShape leaves the last size of its table set; without this reset,
        // later tests would run with a 750 x 1334 screen.
        engine::Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }
};

// ---- grey-out ----------------------------------------------------------------------------------

TEST_F(VisualHelpersTest, GreyMaterialsAreSharedPerKindAndDrawGreyscale) {
    auto* a = GameObject::Create("A", nullptr, true)->AddComponent<engine::Image>();
    auto* b = GameObject::Create("B", nullptr, true)->AddComponent<engine::Image>();
    auto* sprite = GameObject::Create("Lock")->AddComponent<engine::SpriteRenderer>();
    auto* text = GameObject::Create("T", nullptr, true)->AddComponent<engine::Text>();
    auto* line = GameObject::Create("L")->AddComponent<engine::LineRenderer>();
    ImageGrey::OnImageGrey(a);
    ImageGrey::OnImageGrey(b);
    ImageGrey::OnSpriteGrey(sprite);
    ImageGrey::OnTextGrey(text);
    ImageGrey::OnRendererGrey(line);
    ASSERT_NE(a->material, nullptr);
    EXPECT_TRUE(a->material->grey);
    EXPECT_EQ(a->material->name, "Sprites/ImageGrey");
    // The comparison is of identity, not of equal settings: a change made to the material through
    // one greyed image shows on all the others.
    EXPECT_EQ(a->material, b->material) << "one material for every greyed image";
    EXPECT_EQ(sprite->material, a->material) << "sprites share the image material";
    EXPECT_EQ(line->material, a->material);
    ASSERT_NE(text->material, nullptr);
    EXPECT_TRUE(text->material->grey);
    EXPECT_EQ(text->material->name, "Sprites/TextGrey");
    EXPECT_NE(text->material, a->material);
    ASSERT_NE(ImageGrey::ShaderGrey, nullptr);
    EXPECT_EQ(ImageGrey::ShaderGrey->name, "Sprites/ImageGrey");
    auto* money = GameObject::Create("Money")->AddComponent<engine::TextMesh>();
    ImageGrey::OnTextMeshRendererGrey(money);
    ASSERT_NE(money->material, nullptr);
    EXPECT_EQ(money->material->name, "Sprites/TextMeshRendererGrey");
    EXPECT_TRUE(money->material->grey);
    // Text meshes have a third grey material of their own, and the getter hands out the same
    // instance that the grey call assigned.
    EXPECT_EQ(money->material, ImageGrey::GetTextMeshMaterial());

    // Undoing is the caller's: clearing the material gives the normal look back.
    a->material = nullptr;
    // Clearing one image drops that image's reference only; the shared material must survive for
    // those still greyed.
    EXPECT_EQ(b->material, ImageGrey::GetMaterial());
}

// Callers may pass optional widgets without checking them first, so each grey call has to accept
// null and return quietly.
TEST_F(VisualHelpersTest, GreyOutIgnoresMissingTargetsAndUnknownShadersAreReported) {
    ImageGrey::OnImageGrey(nullptr);
    ImageGrey::OnTextGrey(nullptr);
    ImageGrey::OnSpriteGrey(nullptr);
    ImageGrey::OnRendererGrey(nullptr);
    ImageGrey::OnTextMeshRendererGrey(nullptr);
    ImageGrey::OnTextOutlineGrey(nullptr);
    ImageGrey::SetMaterial(nullptr);
    // SetMaterial(nullptr) ran just before, so a non-null result shows that the shared grey
    // material cannot be wiped through it.
    EXPECT_NE(ImageGrey::GetMaterial(), nullptr) << "SetMaterial has no effect";
    engine::LogCapture log;
    // An unknown shader name gives null as well as a log entry that contains the name, so callers
    // have to be ready for the null.
    EXPECT_EQ(ImageGrey::FindShader("Sprites/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Sprites/Nope"));
}

TEST_F(VisualHelpersTest, OutlineTextSwitchesBetweenGreyAndItsOutlineMaterial) {
    auto* obj = GameObject::Create("Title", nullptr, true);
    auto* text = obj->AddComponent<engine::Text>();
    auto* outline = obj->AddComponent<mTextOutline>();
    // Nobody assigned _mtex: the outline found the Text on its own object, which is why the Text
    // is added first.
    EXPECT_EQ(outline->_mtex, text);
    ImageGrey::OnTextOutlineGrey(outline);
    EXPECT_EQ(text->material, ImageGrey::GetTextMaterial());
    // Outlined text is restored differently from a plain image: it gets its outline material back,
    // whereas a null material would lose the outline.
    outline->ResetTextOutlineMAt();
    ASSERT_NE(text->material, nullptr);
    EXPECT_EQ(text->material, ImageGrey::MtextOutlineMat());
    EXPECT_EQ(text->material->name, "mTextPro/mTextOutline");
    EXPECT_FALSE(text->material->grey);
    EXPECT_EQ(ImageGrey::TextOutlineShader()->name, "mTextPro/mTextOutline");
}

// The component has two flags: ontest turns greying on or off, and isText chooses whether the text
// or the image is greyed. Both are acted on during an update, so each change is followed by one
// frame.
TEST_F(VisualHelpersTest, GreyTestSwitchGreysTextOrImageAndClearsWhenOff) {
    auto* obj = GameObject::Create("Button", nullptr, true);
    auto* image = obj->AddComponent<engine::Image>();
    auto* text = obj->AddComponent<engine::Text>();
    auto* t = obj->AddComponent<testGrey>();
    EXPECT_EQ(t->image, image);
    EXPECT_EQ(t->text, text);
    t->ontest = true;
    Frames(1);
    EXPECT_EQ(image->material, ImageGrey::GetMaterial());
    EXPECT_EQ(text->material, nullptr);
    t->isText = true;
    // Cleared by hand so that the null check after the frame shows the image is left alone while
    // isText is set.
    image->material = nullptr;
    Frames(1);
    EXPECT_EQ(text->material, ImageGrey::GetTextMaterial());
    EXPECT_EQ(image->material, nullptr);
    t->ontest = false;
    // The image is greyed by hand while the text is still grey from the previous step. Both must
    // end up null, so switching off clears both targets whatever isText says.
    image->material = ImageGrey::GetMaterial();
    Frames(1);
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(text->material, nullptr);
}

// ---- hex colours -------------------------------------------------------------------------------

TEST_F(VisualHelpersTest, ColourToHexRoundsEachChannelHalvesToEven) {
    struct Case {
        Color c;
        // Two upper-case digits per channel in the order red, green, blue, alpha. For example 0.2
        // * 255 = 51, which is 33 in hex, and 0.8 * 255 = 204, which is CC.
        const char* hex;
    } cases[] = {{{1, 0, 0, 1}, "FF0000FF"},
                 {{0, 0, 0, 0}, "00000000"},
                 {{0.5f, 0.5f, 0.5f, 0.5f}, "80808080"},  // 127.5 -> 128
                 {{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}, "00FF0080"},
                 {{0.2f, 0.4f, 0.6f, 0.8f}, "336699CC"},
                 {{1.5f, -0.2f, 0, 1}, "FF0000FF"}};  // over-bright and negative channels clamp
    for (const auto& c : cases) EXPECT_EQ(HexColor::ColorToHex(c.c), c.hex);
}

TEST_F(VisualHelpersTest, HexToColourReadsEightDigitsOfEitherCase) {
    // Lower-case digits are accepted although ColorToHex writes upper case. Each pair is divided
    // by 255, so ff gives exactly 1 and 80 gives 128 / 255, about 0.502.
    Color c = HexColor::HexToColor("00ff0080");
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    // The round trip works for these values because they are whole bytes (51, 102, 153, 204). A
    // channel of 0.5 would come back as 128 / 255 instead.
    EXPECT_EQ(HexColor::HexToColor(HexColor::ColorToHex({0.2f, 0.4f, 0.6f, 0.8f})), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(VisualHelpersTest, BadHexTextsLogAndGiveWhite) {
    // Both length and digits matter: some entries have the wrong length, others have eight
    // characters with one that is no hex digit. The trailing newline is its own case because some
    // pattern matchers let an end anchor match before it. A leading # is refused here, although
    // the component colour in the JSON of the memo test has one.
    const char* bad[] = {"FFF", "FF00FF00F", "", "GG0000FF", "FF0000F ", " FF0000FF", "FF0000FF\n", "#FF0000F"};
    for (const char* text : bad) {
        // A new capture for each text keeps the message of an earlier one from satisfying the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(HexColor::IsHexColor(text)) << text;
        // White is also what a valid FFFFFFFF gives, so a caller who must tell the two apart has
        // to ask IsHexColor.
        EXPECT_EQ(HexColor::HexToColor(text), Color::White()) << text;
        EXPECT_TRUE(log.Contains(std::string("填写的颜色格式错误   ") + text)) << text;
    }
    EXPECT_TRUE(HexColor::IsHexColor("aBcDeF09"));
}

// ---- screen adaptation -------------------------------------------------------------------------

TEST_F(VisualHelpersTest, DeviceClassesByScreenShape) {
    // The class does not follow from the ratio alone: 768 x 1024 and 1536 x 2048 have the same
    // shape but different results. The two flags are separate queries and are listed beside the
    // type, so a change to one threshold shows up for all three.
    struct Case {
        int w, h;
        ResolutionType type;
        bool is1136, is768;
    } cases[] = {
        {768, 1024, ResolutionType::Screen_Large_IphoneX, false, false},  // h / w ~ 1.333
        {1536, 2048, ResolutionType::Screen_Large_Ipad, false, true},
        {720, 1280, ResolutionType::Screen_Small, true, false},
        {1080, 1920, ResolutionType::Screen_Large, true, false},
        {1136, 640, ResolutionType::Screen_Large_IphoneX, true, false},  // multiples of 1136 x 640
        {2048, 1536, ResolutionType::Screen_Large_Ipad, false, true},    // multiples of 1024 x 768
        {1125, 2436, ResolutionType::Screen_Large, true, false},
        {750, 1334, ResolutionType::Screen_Small, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The DeviceUtil calls take no arguments and read the current screen size, so it has to be
        // set before they are asked.
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(DeviceUtil::ScreenType(), c.type);
        EXPECT_EQ(DeviceUtil::UIResolutionType1136X640(), c.is1136);
        EXPECT_EQ(DeviceUtil::UIResolutionType768(), c.is768);
    }
}

// ---- colour memos ------------------------------------------------------------------------------

TEST_F(VisualHelpersTest, ColourMemosKeepTheColourTheyWereCreatedWith) {
    // In nlohmann brace lists, a list made up solely of pairs that start with a string becomes an
    // object, and other lists become arrays. The extra brace level around the single child
    // therefore matters: without it, children would be an object instead of an array of one.
    nlohmann::json node = {{"name", "Row"},
                           {"rect", true},
                           {"components", {{{"type", "Image"}, {"color", {0.1, 0.2, 0.3, 0.4}}}, {{"type", "TKitBaseSprite"}}}},
                           {"children",
                            {{{"name", "Label"},
                              {"components", {{{"type", "TextMesh"}, {"color", "#FF8000FF"}}, {{"type", "TkitTextMesh"}}}}}}}};
    GameObject* row = engine::Instantiate(node);
    ASSERT_NE(row, nullptr);
    auto* memo = row->GetComponent<TKitBaseSprite>();
    ASSERT_NE(memo, nullptr);
    // The image is recoloured after creation, so the memo passes only if it holds its own copy and
    // does not read the image again.
    row->GetComponent<engine::Image>()->color = Color::White();
    EXPECT_EQ(memo->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    auto* label = row->transform()->Find("Label")->gameObject();
    auto* textMemo = label->GetComponent<TkitTextMesh>();
    ASSERT_NE(textMemo, nullptr);
    EXPECT_FLOAT_EQ(textMemo->color.r, 1.0f);
    // The hex pair 80 is 128 of 255, about 0.502, and not exactly one half.
    EXPECT_NEAR(textMemo->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(textMemo->color.b, 0.0f);
}

// ---- animator helper ---------------------------------------------------------------------------

TEST_F(VisualHelpersTest, AnimatorHelperDrivesDirectionThroughSnSpeed) {
    // The sign of the snSpeed parameter carries the direction: 1 is forward, -1 is backward and 0
    // is stopped. The calls below are checked against the parameter, the reported mode and the
    // animator's current state. The helper is added after the Animator so that it can find it.
    auto* obj = GameObject::Create("Button");
    auto* animator = obj->AddComponent<engine::Animator>();
    auto* h = obj->AddComponent<CommonWorkFlow::AnimatorHelper>();
    using S = CommonWorkFlow::mAnimationStatue;
    EXPECT_EQ(h->CurentAnimator(), animator);
    EXPECT_EQ(h->overrideController.runtimeAnimatorController, animator);
    EXPECT_EQ(animator->GetFloat("snSpeed"), 0.0f);
    EXPECT_EQ(h->PlayingMode(), S::Stop);
    // This is the default clip, used by the calls that are given no name.
    h->manimationName = "Shake";

    h->AnimationPlay();
    EXPECT_EQ(animator->GetFloat("snSpeed"), 1.0f);
    EXPECT_EQ(animator->currentState, "Shake");
    EXPECT_EQ(h->CurrentClip(), "Shake");
    EXPECT_EQ(h->PlayingMode(), S::PlayForward);
    EXPECT_EQ(h->animaStatue(), S::PlayForward);

    h->AnimationPlayBack();
    EXPECT_EQ(animator->GetFloat("snSpeed"), -1.0f);
    EXPECT_EQ(h->PlayingMode(), S::PlayBack);

    h->AnimationPlay("Glow");
    EXPECT_EQ(animator->currentState, "Glow");
    // Rewinding puts the state at time 0 and leaves the speed backward, so it is not a way to
    // start forward play.
    h->AnimsToBeginStart("Intro");
    EXPECT_EQ(animator->GetFloat("snSpeed"), -1.0f);
    EXPECT_EQ(animator->currentState, "Intro");
    EXPECT_EQ(animator->stateTime, 0.0f);
    // Going back to Shake shows that the names passed to the earlier calls did not replace
    // manimationName.
    h->AnimsToBeginStart();
    EXPECT_EQ(animator->currentState, "Shake");

    h->AnimatorStop("Idle");
    EXPECT_EQ(animator->GetFloat("snSpeed"), 0.0f);
    EXPECT_EQ(animator->currentState, "Idle");
    // Playing first makes the speed non-zero, so the Stop read below comes from AnimatorStopALL
    // and not from the earlier stop.
    h->AnimationPlay();
    h->AnimatorStopALL();
    EXPECT_EQ(h->PlayingMode(), S::Stop);
    EXPECT_EQ(animator->currentState, "Shake");
    h->AnimatorHiddle();
    // Hiding disables the Animator component; the check is not on the object's active flag.
    EXPECT_FALSE(animator->enabled());
}

TEST_F(VisualHelpersTest, AnimatorHelperRelaysItsAnimationEvents) {
    auto* obj = GameObject::Create("Chest");
    obj->AddComponent<engine::Animator>();
    auto* h = obj->AddComponent<CommonWorkFlow::AnimatorHelper>();
    // No callback is assigned yet, so the helper must test for an empty one before calling. The
    // event is not kept for later either: finished ends at 1, not 2.
    h->OnAnimationEvent("OnAnimationClipFinish");  // nothing set: nothing happens
    int finished = 0, func = 0;
    h->OnAnimationFinish = [&] { ++finished; };
    h->AnimationFunc_1 = [&] { ++func; };
    h->OnAnimationEvent("OnAnimationClipFinish");
    // The event name has no underscore while the callback field AnimationFunc_1 has one. Events
    // are matched by exact text, so a renamed clip event would silently reach nothing.
    h->OnAnimationEvent("AnimationFunc1");
    h->OnAnimationEvent("Other");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(func, 1);
    // The last event sent was Other, so aEvent does not simply record whatever arrived most
    // recently.
    EXPECT_EQ(h->aEvent.function, "OnAnimationClipFinish");
}

TEST_F(VisualHelpersTest, AnimatorHelperWithoutAnAnimatorIsHarmless) {
    auto* h = GameObject::Create("Plain")->AddComponent<CommonWorkFlow::AnimatorHelper>();
    h->AnimationPlay("X");
    h->AnimatorHiddle();
    // With no Animator to hold a speed, the mode stays Stop even after a play request.
    EXPECT_EQ(h->PlayingMode(), CommonWorkFlow::mAnimationStatue::Stop);
}

// ---- one-shot effect and auto-hide -------------------------------------------------------------

TEST_F(VisualHelpersTest, OneShotEffectReplaysWhenShownAndSwitchesItselfOff) {
    auto* obj = GameObject::Create("Effect");
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->Play("Burst");
    obj->AddComponent<CommonWorkFlow::Animator_Effect_hide>();
    // Lets the state time move off zero; otherwise the later check for 0 would pass without any
    // replay.
    Frames(10);
    EXPECT_GT(animator->stateTime, 0.0f);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(animator->currentState, "Burst");
    EXPECT_EQ(animator->stateTime, 0.0f) << "replayed from its start";
    // The event text is matched as spelled here, and it differs from the finish event
    // AnimatorHelper listens for.
    obj->GetComponent<CommonWorkFlow::Animator_Effect_hide>()->OnAnimationEvent("OnAnimatonFinish");
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(VisualHelpersTest, OneShotEffectSwitchesOffWithItsParentAndWhenDisabled) {
    auto* parent = GameObject::Create("Holder");
    auto* obj = GameObject::Create("Effect", parent->transform());
    auto* fx = obj->AddComponent<CommonWorkFlow::Animator_Effect_hide>();
    // Normally a child keeps its own active flag when its parent goes off. The effect clears its
    // flag too, so showing the parent again does not replay it; it has to be activated itself.
    parent->SetActive(false);
    EXPECT_FALSE(obj->activeSelf()) << "its own object goes off";
    parent->SetActive(true);
    EXPECT_FALSE(obj->activeInHierarchy());
    obj->SetActive(true);
    // Disabling just the component also switches off the whole object.
    fx->SetEnabled(false);
    EXPECT_FALSE(obj->activeSelf());
    GameObject::Destroy(parent);  // being destroyed while on does not trip over itself
    Frames(1);
}

TEST_F(VisualHelpersTest, AutoHideSwitchesOffAfterItsTimeEachTimeItIsShown) {
    // AutoHide depends on a GameController being present for its countdown, so it is created
    // before the tip.
    GameObject::Create("GameController")->AddComponent<GameController>();
    auto* tip = GameObject::Create("Tip");
    auto* hide = tip->AddComponent<CommonWorkFlow::AutoHide>();
    EXPECT_FLOAT_EQ(hide->hideTime, 4.0f);
    Frames(240);
    EXPECT_TRUE(tip->activeSelf());
    // At 60 ticks a second, 4 s is 240 ticks. The tip is still on after those and goes off on the
    // 241st.
    Frames(1);
    EXPECT_FALSE(tip->activeSelf()) << "off 4 s (240 ticks) after it was shown";
    tip->SetActive(true);
    Frames(100);
    EXPECT_TRUE(tip->activeSelf());
    // 100 + 141 is again 241 frames, so the second showing gets a full countdown and inherits
    // nothing from the first.
    Frames(141);
    EXPECT_FALSE(tip->activeSelf());
}

TEST_F(VisualHelpersTest, AutoHideOfADestroyedObjectComesDueHarmlessly) {
    GameObject::Create("GameController")->AddComponent<GameController>();
    nlohmann::json node = {{"name", "Tip"}, {"components", {{{"type", "AutoHide"}, {"hideTime", 0.5}}}}};
    GameObject* tip = engine::Instantiate(node);
    ASSERT_NE(tip, nullptr);
    EXPECT_FLOAT_EQ(tip->GetComponent<CommonWorkFlow::AutoHide>()->hideTime, 0.5f);
    Frames(5);
    // The tip goes after 5 of its 30 ticks while its hide is still pending. The 60 frames that
    // follow run past the due time, and the test passes if the late call does not touch the
    // destroyed object.
    GameObject::Destroy(tip);
    Frames(60);
}

TEST_F(VisualHelpersTest, AutoHideWithoutTheGameObjectWarnsAndStaysShown) {
    // Opened before the component is added so that a warning given at that moment is caught as
    // well.
    engine::LogCapture log;
    auto* tip = GameObject::Create("Tip");
    tip->AddComponent<CommonWorkFlow::AutoHide>();
    // Longer than the 241 frames the default time would need, so still being shown means no hide
    // was booked.
    Frames(300);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(log.Contains("AutoHide"));
}

}  // namespace
