// The drawing backend on the offscreen software surface: where sprites land, sorting, greyscale,
// texts, lines, trails, meshes, particles, and the screenshot file.
#include <SDL.h>
#include <SDL_image.h>

#include "RenderTestScene.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SortingLayer;
using engine::SpriteRenderer;
using rendertest::Near;

// Builds small world scenes, draws them on an offscreen surface, and checks sampled pixels, pixel
// counts and the renderer's statistics. The camera sits over the origin and shows 96 pixels per
// world unit, with the origin at pixel (270, 480). At reads the picture last drawn, whereas Draw
// renders first and then reads, so after a change a test needs Draw or its own DrawNow. The
// statistics likewise describe the last frame only. Components that advance over time, such as
// trails and particles, also need Frames before drawing.
class OffscreenRenderTest : public rendertest::RenderFixture {
protected:
    // The renderer gets a plain pointer to the sprite. A test that makes its own sprite therefore
    // has to keep it alive until its last draw.
    SpriteRenderer* AddSprite(const std::string& name, const engine::Sprite* sprite, engine::Vector3 pos,
                              engine::Transform* parent = nullptr) {
        GameObject* obj = GameObject::Create(name, parent);
        obj->transform()->SetPosition(pos);
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        return sr;
    }
};

TEST_F(OffscreenRenderTest, SpritesLandWhereTheCameraShowsThem) {
    AddSprite("red", MakeSprite("#FF0000"), {1.0f, 2.0f, 0.0f});
    auto* tinted = AddSprite("tinted", MakeSprite("#FFFFFF"), {-1.5f, -1.0f, 0.0f});
    tinted->color = {0.0f, 1.0f, 0.0f, 1.0f};
    // 100 sprite pixels make one world unit, so this is 2 x 0.5 units before scaling.
    auto* wide = AddSprite("wide", MakeSprite("#0000FF", 200, 50), {0.0f, -3.0f, 0.0f});
    wide->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});  // 2 x 1 units
    display_->DrawNow();

    struct Case {
        float x, y;
        Color want;
    } cases[] = {
        {1.0f, 2.0f, {1, 0, 0}},        // centre of the red unit square
        {1.45f, 2.45f, {1, 0, 0}},      // just inside its corner
        {1.6f, 2.0f, kBackground},      // just outside
        {-1.5f, -1.0f, {0, 1, 0}},      // tint of a white sprite
        {0.9f, -3.0f, {0, 0, 1}},       // stretched sprite reaches 1 unit out
        {0.0f, -3.4f, {0, 0, 1}},
        {0.0f, -3.6f, kBackground},
        {-2.5f, 4.5f, kBackground},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(At(c.x, c.y), c.want)) << "at " << c.x << "," << c.y << " got " << rendertest::Describe(At(c.x, c.y));
    // Checked before the next draw, which would replace these statistics.
    EXPECT_EQ(display_->frameRenderer().lastStats().sprites, 3);

    // The camera moves: the picture moves the other way.
    camera_->transform()->SetPosition({1.0f, 2.0f, -10.0f});
    EXPECT_TRUE(Near(Draw(0.0f, 0.0f), {1, 0, 0}));
    // Zooming out halves the size on screen.
    camera_->orthographicSize = 10.0f;
    display_->DrawNow();
    // 20 units now fill the 960 pixels, which is 48 per unit. The square reaches 24 pixels from
    // the centre, so 20 is inside and 28 outside.
    EXPECT_TRUE(Near(display_->PixelAt(270 + 20, 480), {1, 0, 0}));
    EXPECT_TRUE(Near(display_->PixelAt(270 + 28, 480), kBackground));
}

TEST_F(OffscreenRenderTest, RotationFlipAndInactiveObjects) {
    // A 2 x 0.5 bar turned 90 degrees stands upright.
    auto* bar = AddSprite("bar", MakeSprite("#FF0000", 200, 50), {0, 0, 0});
    bar->transform()->SetLocalEulerZ(90.0f);
    display_->DrawNow();
    // The turned bar reaches 1 unit up but only 0.25 sideways, so these two points swap their
    // results if the rotation is lost.
    EXPECT_TRUE(Near(At(0.0f, 0.9f), {1, 0, 0}));
    EXPECT_TRUE(Near(At(0.9f, 0.0f), kBackground));

    // Left half red, right half blue; flipX swaps them.
    auto half = std::make_unique<engine::Sprite>();
    std::filesystem::path file = TempDir() / "halves.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first draw loads it.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                           "<rect width=\"50\" height=\"100\" fill=\"#FF0000\"/><rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000FF\"/></svg>";
    half->file = file.string();
    half->pixelSize = {100, 100};
    // The bar stays in the scene, switched off. The new square reaches only 0.5 units up, so the
    // sample at y 0.9 below can only show the bar.
    bar->gameObject()->SetActive(false);
    auto* flip = AddSprite("flip", half.get(), {0, 0, 0});
    display_->DrawNow();
    EXPECT_TRUE(Near(At(-0.25f, 0.0f), {1, 0, 0}));
    flip->flipX = true;
    display_->DrawNow();
    EXPECT_TRUE(Near(At(-0.25f, 0.0f), {0, 0, 1}));
    EXPECT_TRUE(Near(At(0.0f, 0.9f), kBackground)) << "an inactive object is not drawn";
    // Here the object stays active and only its component is switched off, unlike the bar above.
    flip->SetEnabled(false);
    EXPECT_TRUE(Near(Draw(-0.25f, 0.0f), kBackground)) << "a disabled renderer is not drawn";
}

TEST_F(OffscreenRenderTest, TurnedSpritesBlendLikeUprightOnes) {
    // The same half-transparent tinted sprite, upright and turned: the same colour inside, the turned
    // one's corner where the turn puts it. And an additive one brightens what is below.
    const engine::Sprite* white = MakeSprite("#FFFFFF");
    auto* upright = AddSprite("upright", white, {-1.5f, 2.0f, 0.0f});
    auto* turned = AddSprite("turned", white, {1.5f, 2.0f, 0.0f});
    turned->transform()->SetLocalEulerZ(45.0f);
    for (auto* sr : {upright, turned}) sr->color = {1.0f, 0.5f, 0.0f, 0.5f};
    auto* glow = AddSprite("glow", MakeSprite("#404040"), {0.0f, -2.0f, 0.0f});
    // The last flag selects additive blending; the one before it, false here, selects greyscale.
    glow->material = std::make_shared<engine::Material>(engine::Material{"Glow", Color::White(), false, true});
    display_->DrawNow();
    Color a = At(-1.5f, 2.0f), b = At(1.5f, 2.0f);
    EXPECT_TRUE(Near(a, b, 0.02f)) << rendertest::Describe(a) << " vs " << rendertest::Describe(b);
    // Half of the tint over the 0.2 background: red is 0.2 + 0.5 * 0.8 = 0.6 and green 0.2 + 0.5 *
    // 0.3 = 0.35.
    EXPECT_NEAR(a.r, 0.2f + 0.5f * 0.8f, 0.03f);
    EXPECT_NEAR(a.g, 0.2f + 0.5f * (0.5f - 0.2f), 0.03f);
    // A diamond now: its tip reaches 0.7 units up, its old corner is background.
    EXPECT_TRUE(Near(At(1.5f, 2.65f), b, 0.02f));
    // This point is 0.45 right and 0.45 up from the centre, inside the upright square. The diamond
    // only holds points whose two offsets add up to at most about 0.707, and these make 0.9.
    EXPECT_TRUE(Near(At(1.95f, 2.45f), kBackground, 0.02f));
    Color g = At(0.0f, -2.0f);
    // Additive blending gives 0.2 + 0.251 = 0.451, where an opaque draw would give only 0.251.
    EXPECT_NEAR(g.r, 0.2f + 0x40 / 255.0f, 0.02f);
}

TEST_F(OffscreenRenderTest, SortingLayerThenOrderThenHierarchy) {
    struct Case {
        const char* what;
        SortingLayer firstLayer;
        int firstOrder;
        SortingLayer secondLayer;
        int secondOrder;
        bool firstOnTop;
    } cases[] = {
        {"higher layer wins over a higher order", SortingLayer::Plane, 0, SortingLayer::Default, 50, true},
        {"layers in order Default, Platform, Plane, UI", SortingLayer::Platform, 3, SortingLayer::UI, -5, false},
        {"same layer: higher order on top", SortingLayer::Plane, 7, SortingLayer::Plane, 6, true},
        {"same layer and order: later in the hierarchy on top", SortingLayer::Default, 0, SortingLayer::Default, 0, false},
    };
    const engine::Sprite* red = MakeSprite("#FF0000");
    const engine::Sprite* blue = MakeSprite("#0000FF");
    for (const auto& c : cases) {
        // One parent for each case lets a single Destroy remove both sprites.
        GameObject* parent = GameObject::Create("case");
        auto* a = AddSprite("first", red, {0, 0, 0}, parent->transform());
        // Created after the first, so it comes later in the hierarchy. The last case, with equal
        // layers and orders, depends on this order.
        auto* b = AddSprite("second", blue, {0, 0, 0}, parent->transform());
        a->sortingLayer = c.firstLayer;
        a->sortingOrder = c.firstOrder;
        b->sortingLayer = c.secondLayer;
        b->sortingOrder = c.secondOrder;
        Color got = Draw(0, 0);
        EXPECT_TRUE(Near(got, c.firstOnTop ? Color{1, 0, 0} : Color{0, 0, 1})) << c.what << ": " << rendertest::Describe(got);
        GameObject::Destroy(parent);
        // The old pair has to be gone before the next case. A sprite left on the Plane layer would
        // cover the last case, where both are on Default.
        Frames(1);
    }
}

TEST_F(OffscreenRenderTest, GreyMaterialDrawsTrueGreyscale) {
    const engine::Sprite* orange = MakeSprite("#FF8000");
    auto* normal = AddSprite("normal", orange, {-1, 0, 0});
    // Both renderers share one sprite, so the grey version must not alter what the normal one
    // shows.
    auto* grey = AddSprite("grey", orange, {1, 0, 0});
    grey->material = std::make_shared<engine::Material>(engine::Material{"Sprites/ImageGrey", Color::White(), true, false});
    grey->color = {1.0f, 1.0f, 0.5f, 1.0f};  // a tint is greyed too
    display_->DrawNow();
    Color n = At(-1, 0), g = At(1, 0);
    EXPECT_TRUE(Near(n, {1.0f, 128 / 255.0f, 0.0f})) << rendertest::Describe(n);
    // The channels may differ by one step of 255, which leaves room for rounding.
    EXPECT_NEAR(g.r, g.g, 1.5f / 255.0f);
    EXPECT_NEAR(g.g, g.b, 1.5f / 255.0f);
    // luminance of orange (0.299 + 0.587 * 0.5) times the grey of the tint (0.943)
    EXPECT_NEAR(g.r, 0.593f * 0.943f, 0.03f);
    // The normal texture is still coloured: the grey copy is a separate texture.
    normal->material = nullptr;
    EXPECT_TRUE(Near(Draw(-1, 0), {1.0f, 128 / 255.0f, 0.0f}));
}

TEST_F(OffscreenRenderTest, TextMeshDrawsGlyphsAroundItsAnchor) {
    GameObject* obj = GameObject::Create("money");
    auto* tm = obj->AddComponent<engine::TextMesh>();
    tm->text = "12.5K";
    tm->fontSize = 64;  // 0.64 units high, about 61 pixels
    tm->color = {1, 1, 0, 1};
    display_->DrawNow();
    // A window of 200 x 100 pixels round the origin, where the object stands.
    int around = CountNonBackground(170, 430, 370, 530);
    EXPECT_GT(around, 400) << "glyph pixels near the anchor";
    EXPECT_EQ(CountNonBackground(0, 0, 540, 300), 0) << "nothing far from it";
    EXPECT_EQ(display_->frameRenderer().lastStats().texts, 1);
    // Some pixels are the text colour itself.
    bool yellow = false;
    // Glyph edges blend with the background, so one pixel of the full colour is enough and ends
    // both loops.
    for (int x = 170; x < 370 && !yellow; ++x)
        for (int y = 430; y < 530 && !yellow; ++y) yellow = Near(display_->PixelAt(x, y), {1, 1, 0}, 0.05f);
    EXPECT_TRUE(yellow);
    // Anchored on its left edge, the text lies right of the object.
    tm->anchor = engine::TextAnchor::MiddleLeft;
    display_->DrawNow();
    // The anchor is at pixel 270. The windows stop at 268 and start at 272, leaving a small gap
    // for soft edges.
    EXPECT_EQ(CountNonBackground(170, 430, 268, 530), 0);
    EXPECT_GT(CountNonBackground(272, 430, 470, 530), 400);
}

TEST_F(OffscreenRenderTest, TextsInEveryScriptOfTheGameDraw) {
    // Latin, Chinese, Japanese, Korean, Cyrillic and Arabic labels of the shipped tables.
    const char* texts[] = {"LEVEL UP", "升级", "レベルアップ", "레벨 업", "НОВЫЙ УРОВЕНЬ", "ارتقِ بالمستوى 12"};
    for (const char* t : texts) {
        GameObject* obj = GameObject::Create("label");
        auto* tm = obj->AddComponent<engine::TextMesh>();
        tm->text = t;
        tm->fontSize = 40;
        display_->DrawNow();
        EXPECT_GT(CountNonBackground(0, 400, 540, 560), 150) << t;
        // Each label is removed and a frame run before the next, so that the previous script's
        // glyphs cannot provide the pixels counted.
        GameObject::Destroy(obj);
        Frames(1);
    }
}

TEST_F(OffscreenRenderTest, LinesAreStripsOfTheirWidthAndDashesLeaveGaps) {
    GameObject* obj = GameObject::Create("route");
    auto* line = obj->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 1, 0}});
    line->startWidth = line->endWidth = 0.2f;  // about 19 pixels
    line->startColor = line->endColor = {1, 0, 0, 1};
    display_->DrawNow();
    EXPECT_TRUE(Near(At(-1.0f, 0.0f), {1, 0, 0}));
    // Half the width is 0.1 units, so 0.08 off the centre line is still red and 0.15 is
    // background.
    EXPECT_TRUE(Near(At(-1.0f, 0.08f), {1, 0, 0}));
    EXPECT_TRUE(Near(At(-1.0f, 0.15f), kBackground));
    EXPECT_TRUE(Near(At(1.0f, 0.5f), {1, 0, 0})) << "the second segment";
    // The whole polyline counts as one strip, however many segments it has.
    EXPECT_EQ(display_->frameRenderer().lastStats().strips, 1);

    // Colour runs from start to end along the length.
    line->endColor = {0, 0, 1, 1};
    display_->DrawNow();
    // The line is 2 + 2.24 = 4.24 units long. This point is 0.1 from its start, about 2% along, so
    // it is still almost pure red.
    EXPECT_GT(At(-1.9f, 0.0f).r, 0.8f);
    EXPECT_GT(At(1.9f, 0.95f).b, 0.8f);

    line->dashed = true;
    line->dashLength = 0.3f;
    line->gapLength = 0.3f;
    line->startColor = line->endColor = {1, 0, 0, 1};
    display_->DrawNow();
    int on = 0, off = 0;
    // Walks along the flat first segment, from 2 pixels inside its end to the bend, about 190
    // pixels. Dashes and gaps are 0.3 units, or 29 pixels, so each kind gets roughly half and 60
    // leaves a wide margin.
    for (int x = PixelOf(-2, 0).first + 2; x < PixelOf(0, 0).first; ++x) (Near(display_->PixelAt(x, 480), {1, 0, 0}) ? on : off)++;
    EXPECT_GT(on, 60);
    EXPECT_GT(off, 60);
}

TEST_F(OffscreenRenderTest, TrailFollowsTheObjectAndFades) {
    GameObject* plane = GameObject::Create("plane");
    auto* trail = plane->AddComponent<engine::TrailRenderer>();
    trail->time = 1.0f;
    trail->startWidth = trail->endWidth = 0.2f;
    trail->startColor = {1, 1, 1, 1};
    trail->endColor = {1, 1, 1, 0};
    // Moves from x -2 to 1 in steps of 0.1 with a frame after each, so that the trail can record
    // points along the way. One single jump would leave no such path.
    for (int i = 0; i <= 30; ++i) {
        plane->transform()->SetPosition({-2.0f + i * 0.1f, 0.0f, 0.0f});
        Frames(1);
    }
    ASSERT_GE(trail->points().size(), 10u);
    display_->DrawNow();
    // The head sample is just behind the object at x 1, the tail sample near the oldest point.
    Color head = At(0.9f, 0.0f), tail = At(-1.9f, 0.0f);
    EXPECT_GT(head.r, 0.9f) << rendertest::Describe(head);
    // The tail must differ from the background as well as from the head; otherwise a trail that
    // had already vanished would pass as faded.
    EXPECT_GT(tail.r, kBackground.r + 0.02f) << "older parts still show";
    EXPECT_LT(tail.r, head.r) << "and are fainter";
    EXPECT_TRUE(Near(At(-0.5f, 0.5f), kBackground));
}

TEST_F(OffscreenRenderTest, MeshesUseTheirVertexColours) {
    GameObject* obj = GameObject::Create("terrain");
    auto* filter = obj->AddComponent<engine::MeshFilter>();
    filter->mesh->SetVertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
    // Colours go with the vertices by position: the two bottom corners are red and the two top
    // ones blue.
    filter->mesh->SetColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
    ASSERT_TRUE(filter->mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    // The object has only a MeshFilter so far, and that is enough for the mesh to be drawn.
    display_->DrawNow();
    Color low = At(0, -1.9f), high = At(0, 1.9f), mid = At(0, 0);
    EXPECT_GT(low.r, 0.9f);
    EXPECT_GT(high.b, 0.9f);
    // The centre is halfway between the red and blue edges, so both channels are interpolated to
    // 0.5.
    EXPECT_NEAR(mid.r, 0.5f, 0.08f);
    EXPECT_NEAR(mid.b, 0.5f, 0.08f);
    // A renderer adds its tint and sorting.
    auto* mr = obj->AddComponent<engine::MeshRenderer>();
    mr->color = {0, 1, 1, 1};
    // The tint multiplies the vertex colour: red 1 times 0 leaves none at the bottom edge.
    EXPECT_LT(Draw(0, -1.9f).r, 0.05f);
    // Filter and renderer on one object still count as one mesh.
    EXPECT_EQ(display_->frameRenderer().lastStats().meshes, 1);
}

TEST_F(OffscreenRenderTest, ParticleBurstShowsThenFades) {
    GameObject* obj = GameObject::Create("burst");
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->startColor = {1, 1, 0, 1};
    ps->endColor = {1, 1, 0, 1};
    ps->startSize = 0.3f;
    ps->startSpeed = 1.0f;
    ps->startLifetime = 0.5f;
    ps->burstCount = 20;
    ps->Play();
    // Gives the particles a few frames to spread before they are counted.
    Frames(5);
    display_->DrawNow();
    EXPECT_GT(display_->frameRenderer().lastStats().particles, 10);
    // At speed 1 for 0.5 seconds a particle gets about half a unit, or 48 pixels, from the centre.
    // The window reaches 100 pixels each way and holds the burst.
    EXPECT_GT(CountNonBackground(170, 380, 370, 580), 200);
    Frames(60);
    display_->DrawNow();
    // The whole picture is searched, so a particle that outlived its time is found wherever it
    // went.
    EXPECT_EQ(CountNonBackground(0, 0, 540, 960), 0) << "the burst is over";
}

TEST_F(OffscreenRenderTest, ThingsFarOffScreenAreSkipped) {
    const engine::Sprite* s = MakeSprite("#FF0000");
    AddSprite("near", s, {0, 0, 0});
    for (int i = 0; i < 20; ++i) AddSprite("parked", s, {5000, 5000, 0});
    display_->DrawNow();
    EXPECT_EQ(display_->frameRenderer().lastStats().sprites, 1);
    // Skipped sprites are counted apart from drawn ones: 1 drawn and 20 culled account for all 21.
    EXPECT_EQ(display_->frameRenderer().lastStats().culled, 20);
}

TEST_F(OffscreenRenderTest, BrokenPictureIsLoggedOnceAndDrawsNothing) {
    auto broken = std::make_unique<engine::Sprite>();
    broken->file = (TempDir() / "broken.svg").string();
    std::ofstream(broken->file) << "this is not a picture";
    broken->pixelSize = {100, 100};
    AddSprite("a", broken.get(), {0, 0, 0});
    AddSprite("b", broken.get(), {1, 0, 0});
    // Capturing starts before the first draw, because the picture is only loaded when it is needed
    // for drawing.
    engine::LogCapture log;
    display_->DrawNow();
    display_->DrawNow();
    // Two renderers over two draws ask for the picture up to four times. One message means the
    // failure is remembered for the file and not tried and logged again.
    EXPECT_EQ(log.Count("cannot load the sprite"), 1);
    EXPECT_TRUE(Near(At(0, 0), kBackground));
}

TEST_F(OffscreenRenderTest, LetterboxKeepsThePortraitPictureCentred) {
    // The fixture's display goes first, so that the wide one alone decides what Screen reports.
    display_.reset();
    engine::OffscreenDisplay wide(800, 960);  // wider than 9:16: bars left and right
    // Screen gives the size of the portrait picture, not of the 800 pixel surface.
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
    AddSprite("red", MakeSprite("#FF0000"), {0, 0, 0});
    wide.DrawNow();
    // The picture starts at x 130, so its centre is at 130 + 270 = 400.
    EXPECT_TRUE(Near(wide.PixelAt(400, 480), {1, 0, 0}));
    EXPECT_TRUE(Near(wide.PixelAt(50, 480), {0, 0, 0})) << "bar";
    EXPECT_TRUE(Near(wide.PixelAt(750, 100), {0, 0, 0})) << "bar";
    EXPECT_TRUE(Near(wide.PixelAt(140, 100), kBackground)) << "inside the picture";
    EXPECT_EQ(wide.frameRenderer().viewport(), (engine::PixelRect{130, 0, 540, 960}));
}

TEST_F(OffscreenRenderTest, ScreenshotFileHoldsTheFrame) {
    AddSprite("red", MakeSprite("#FF0000"), {0, 0, 0});
    std::string file = (TempDir() / "frame.png").string();
    ASSERT_TRUE(display_->SaveScreenshot(file));  // draws the frame, none having been drawn yet
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kW);
    EXPECT_EQ(png->h, kH);
    // Converting to a known 32-bit layout lets each pixel be read as one number, whatever format
    // the file was loaded in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is the length of a row in bytes and may include padding, so dividing it by 4 gives
    // the step between rows in pixels.
    Uint32 centre = static_cast<Uint32*>(argb->pixels)[480 * (argb->pitch / 4) + 270];
    Uint32 corner = static_cast<Uint32*>(argb->pixels)[10 * (argb->pitch / 4) + 10];
    EXPECT_EQ(centre & 0xFFFFFFu, 0xFF0000u);
    // The mask drops alpha. 0x33 is 51, which is the background's 0.2 of 255.
    EXPECT_EQ(corner & 0xFFFFFFu, 0x333333u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    engine::LogCapture log;
    // The folder does not exist, so the file cannot be written. The call must report that by its
    // result and in the log.
    EXPECT_FALSE(display_->SaveScreenshot((TempDir() / "no-such-folder" / "frame.png").string()));
    EXPECT_TRUE(log.Contains("cannot write the screenshot"));
}

TEST_F(OffscreenRenderTest, OnlyTheCaptureFrameIsDrawn) {
    // Frames then draws through this display, with no DrawNow in the test.
    engine::Application::SetDisplay(display_.get());
    display_->SetCaptureFrame(3);
    Frames(5);
    // Five frames have run, but only the chosen one may reach the surface.
    EXPECT_EQ(display_->framesDrawn(), 1);
    // The application was given a plain pointer, so it is cleared before the fixture lets go of
    // the display.
    engine::Application::SetDisplay(nullptr);
}

}  // namespace
