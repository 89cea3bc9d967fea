// The pointer as the game reads it frame by frame when several events arrive between two frames:
// every press and release shows, one a frame, each at its own position, with the drag deltas and the
// emulated first touch that follow; and a flood of events stays bounded without leaving it held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Feeds scripted pointer and key events into the static Input, opens frames with BeginFrame and
// compares what the getters then return. In the table test a case pairs the events fed (Fed) with
// the frames expected from them (Read); StartFrom sets the starting state, Feed delivers an event
// and Expect checks one frame. The getters describe the frame opened by the latest BeginFrame, so
// events have to be fed before the frame that should show them. Input keeps its state between
// calls, which is why the fixture resets it around each test.
enum class Ev { Move, Down, Up };
struct Fed {
    Ev kind;
    Vector2 at;
};

void Feed(const Fed& f) {
    if (f.kind == Ev::Move) Input::FeedPointerMove(f.at);
    else if (f.kind == Ev::Down) Input::FeedPointerDown(f.at);
    else Input::FeedPointerUp(f.at);
}

enum class Edge { None, Down, Up };

/// What one frame reads.
struct Read {
    Edge edge;
    // True already in the frame of the press and false already in the frame of the release.
    bool held;
    Vector2 at;
    // In pixels, measured from the position the previous frame read; a press frame expects zero
    // even if the pointer jumped there.
    Vector2 delta;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine::Screen::SetSize(1080, 1920);  // drag axes at their reference scale: 0.1 per pixel
    }
    void TearDown() override { Input::Reset(); }

    /// A pointer at rest, or one held down since the last frame.
    static void StartFrom(bool held) {
        // The cases of a table run inside one test, so SetUp does not separate them; this reset
        // does.
        Input::Reset();
        if (!held) return;
        Input::FeedPointerDown({0, 0});
        // Uses up the press, so the first frame a case checks starts held but without a Down edge.
        Input::BeginFrame();
    }

    /// Checks everything the callers read this frame against `r`.
    static void Expect(const Read& r) {
        EXPECT_EQ(Input::GetMouseButtonDown(0), r.edge == Edge::Down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), r.edge == Edge::Up);
        EXPECT_EQ(Input::GetMouseButton(0), r.held);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, r.at.x);
        EXPECT_FLOAT_EQ(Input::mousePosition().y, r.at.y);
        // With the screen set in SetUp, a drag from (100, 200) to (130, 260) has a delta of (30,
        // 60) and reads as axes 3 and 6.
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), r.delta.x * 0.1f);
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), r.delta.y * 0.1f);
        // The touch outlives the hold by one frame: a release still reports one touch, so its
        // Ended phase can be seen.
        const bool touching = r.held || r.edge == Edge::Up;
        // A fatal failure leaves this helper before GetTouch(0) is asked for a touch that is not
        // there; the calling test carries on.
        ASSERT_EQ(Input::touchCount(), touching ? 1 : 0);
        if (!touching) return;
        const engine::Touch t = Input::GetTouch(0);
        EXPECT_FLOAT_EQ(t.position.x, r.at.x);
        EXPECT_FLOAT_EQ(t.position.y, r.at.y);
        EXPECT_FLOAT_EQ(t.deltaPosition.x, r.delta.x);
        EXPECT_FLOAT_EQ(t.deltaPosition.y, r.delta.y);
        // An edge outranks movement: a release that also moved is Ended, not Moved.
        const TouchPhase phase = r.edge == Edge::Down  ? TouchPhase::Began
                                 : r.edge == Edge::Up ? TouchPhase::Ended
                                 : (r.delta.x != 0 || r.delta.y != 0) ? TouchPhase::Moved
                                                                       : TouchPhase::Stationary;
        EXPECT_EQ(t.phase, phase);
    }
};

// In "moves between the edges" the second frame reads d with delta d - a = (310, 680), so b and c
// are never seen as positions of their own. The move after the release gets a third frame with
// delta e - d = (90, 120) and no touch.
TEST_F(InputTest, EventsFedBeforeOneFrameShowOneEdgeAFrameEachAtItsOwnPosition) {
    const Vector2 a{100, 200}, b{130, 260}, c{400, 900}, d{410, 880}, e{500, 1000};
    struct Case {
        const char* what;
        bool startHeld;  ///< the pointer went down at the origin in an earlier frame
        std::vector<Fed> fed;
        std::vector<Read> frames;  ///< what the following frames read; one more after them is at rest
    } cases[] = {
        {"press and release", false, {{Ev::Down, a}, {Ev::Up, b}},
         {{Edge::Down, true, a, {}}, {Edge::Up, false, b, b - a}}},
        {"two taps", false, {{Ev::Down, a}, {Ev::Up, a}, {Ev::Down, c}, {Ev::Up, c}},
         {{Edge::Down, true, a, {}}, {Edge::Up, false, a, {}}, {Edge::Down, true, c, {}}, {Edge::Up, false, c, {}}}},
        {"press, release, press: held at the end", false, {{Ev::Down, a}, {Ev::Up, b}, {Ev::Down, c}},
         {{Edge::Down, true, a, {}}, {Edge::Up, false, b, b - a}, {Edge::Down, true, c, {}}, {Edge::None, true, c, {}}}},
        {"a release pending when a new tap comes", true, {{Ev::Up, a}, {Ev::Down, c}, {Ev::Up, d}},
         {{Edge::Up, false, a, a}, {Edge::Down, true, c, {}}, {Edge::Up, false, d, d - c}}},
        {"moves between the edges", false, {{Ev::Move, e}, {Ev::Down, a}, {Ev::Move, b}, {Ev::Move, c}, {Ev::Up, d}, {Ev::Move, e}},
         {{Edge::Down, true, a, {}}, {Edge::Up, false, d, d - a}, {Edge::None, false, e, e - d}}},
        {"moves of a held pointer add up to one drag", true, {{Ev::Move, a}, {Ev::Move, b}}, {{Edge::None, true, b, b}}},
        {"a drag then its release", true, {{Ev::Move, a}, {Ev::Up, b}, {Ev::Move, c}},
         {{Edge::Up, false, b, b}, {Edge::None, false, c, c - b}}},
        {"a second press while down is no edge", true, {{Ev::Down, a}, {Ev::Up, b}}, {{Edge::Up, false, b, b}}},
        {"a release while up is no edge", false, {{Ev::Up, a}, {Ev::Down, b}, {Ev::Up, c}},
         {{Edge::Down, true, b, {}}, {Edge::Up, false, c, c - b}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StartFrom(k.startHeld);
        // No BeginFrame comes between these events, so they all wait together for the frames
        // below.
        for (const Fed& f : k.fed) Feed(f);
        for (std::size_t i = 0; i < k.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            Input::BeginFrame();
            Expect(k.frames[i]);
        }
        SCOPED_TRACE("at rest after");
        Input::BeginFrame();
        const Read& last = k.frames.back();
        // Held state and position carry over from the last expected frame while edge and delta
        // fall to nothing; an edge still queued or a delta not cleared would fail here.
        Expect({Edge::None, last.held, last.at, {}});
    }
}

TEST_F(InputTest, AFloodOfTapsKeepsTheFirstOnesWholeAndNeverLeavesThePointerHeld) {
    struct Case {
        const char* what;
        bool startHeld;
    } cases[] = {{"from a pointer at rest", false}, {"while the pointer is held", true}};
    constexpr int kTaps = 1000;
    constexpr std::size_t kMax = Input::kMaxWaitingEdges;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StartFrom(k.startHeld);
        // This release has no press among the frames read below, hence the extra one in the final
        // count.
        if (k.startHeld) Input::FeedPointerUp({0, 0});
        for (int i = 1; i <= kTaps; ++i) {
            // The x coordinate numbers the tap, and y tells its press (0) from its release (5).
            const Vector2 at{static_cast<float>(i), 0};
            Input::FeedPointerMove(at);
            Input::FeedPointerDown(at);
            Input::FeedPointerMove({at.x, 5});
            Input::FeedPointerUp({at.x, 5});
            // The queue may pass the bound by one edge, no more, at any point of the flood.
            ASSERT_LE(Input::WaitingEdges(), kMax + 1);
        }
        std::vector<float> pressedAt;
        int releases = 0;
        // The frame limit ends the loop even if the queue never drains; 1000 taps and the first
        // release are at most 2001 edges, well under 4000 frames.
        for (int frame = 0; frame < 4 * kTaps && Input::WaitingEdges() > 0; ++frame) {
            Input::BeginFrame();
            if (Input::GetMouseButtonDown(0)) {
                pressedAt.push_back(Input::mousePosition().x);
                EXPECT_FLOAT_EQ(Input::mousePosition().y, 0.0f);
            }
            if (Input::GetMouseButtonUp(0)) {
                ++releases;
                // Before any press has been seen, the release can only be the one fed at the
                // origin.
                EXPECT_FLOAT_EQ(Input::mousePosition().x, pressedAt.empty() ? 0.0f : pressedAt.back());
                EXPECT_FLOAT_EQ(Input::mousePosition().y, pressedAt.empty() ? 0.0f : 5.0f);
            }
        }
        EXPECT_EQ(Input::WaitingEdges(), 0u);
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetMouseButton(0)) << "every kept press has its release";
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_EQ(releases, static_cast<int>(pressedAt.size()) + (k.startHeld ? 1 : 0));
        ASSERT_FALSE(pressedAt.empty());
        // Without gaps from 1 upward, the kept taps are the earliest ones and the later ones were
        // dropped whole.
        for (std::size_t i = 0; i < pressedAt.size(); ++i) EXPECT_FLOAT_EQ(pressedAt[i], static_cast<float>(i + 1)) << "taps in the order fed";
        // A tap takes two edges, and the one added allows for the initial release or an odd bound.
        // With a bound of 8, four taps pass (9) and three do not (7).
        EXPECT_GE(pressedAt.size() * 2 + 1, kMax) << "the bound keeps as many taps as it holds";
    }
}

TEST_F(InputTest, AFloodOfMovesIsOneDragAndTakesNoRoom) {
    Input::FeedPointerDown({0, 0});
    Input::BeginFrame();
    for (int i = 1; i <= 100000; ++i) Input::FeedPointerMove({static_cast<float>(i % 700), static_cast<float>(i % 300)});
    EXPECT_EQ(Input::WaitingEdges(), 0u);
    Input::FeedPointerUp({50, 60});
    Input::FeedPointerDown({70, 80});
    EXPECT_EQ(Input::WaitingEdges(), 2u) << "the moves before a press or release left no trace";
    Input::BeginFrame();
    // The delta runs from the press at (0, 0) read in the last frame, not from the final move at
    // (600, 100).
    Expect({Edge::Up, false, {50, 60}, {50, 60}});
    Input::BeginFrame();
    // The jump of (20, 20) from the release to this press is not a drag.
    Expect({Edge::Down, true, {70, 80}, {}});
}

TEST_F(InputTest, KeysStillArriveTogetherInTheNextFrameWhileTapsWait) {
    Input::FeedPointerDown({1, 1});
    Input::FeedPointerUp({1, 1});
    Input::FeedKeyDown('m');
    Input::FeedKeyDown('x');
    // This frame shows the press and both keys; the release has to wait for the next one, but the
    // keys do not queue behind it.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown('m'));
    EXPECT_TRUE(Input::GetKeyDown('x'));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyDown('m')) << "a key shows in one frame only";
}

}  // namespace
