// Resumable routines: frames, seconds, the end of the frame, conditions, nesting and stopping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

// Runs coroutines on a component and steps the frame loop by hand, logging which step ran in which
// frame. StartCoroutine runs a body at once to its first wait, and Frames drives the rest. Stamp
// adds the frame count to a label, so a@1 means step a in frame 1. The coroutine lambdas take
// parameters instead of captures, because the closure is a temporary that is gone when the body
// resumes.
class Host : public engine::Component {
    ENGINE_COMPONENT("RoutineHost")
};

class RoutineTest : public testsupport::EngineFixture {
public:
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    std::string Stamp(const char* what) { return std::string(what) + "@" + std::to_string(engine::Time::frameCount()); }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOnePerFrame) {
    host->StartCoroutine([](RoutineTest* t) -> engine::Routine {
        t->log.push_back(t->Stamp("start"));
        co_await engine::NextFrame{};
        t->log.push_back(t->Stamp("a"));
        co_await engine::EndOfFrame{};
        t->log.push_back(t->Stamp("end"));
        // Awaited in the middle of frame 1, EndOfFrame resumes in that same frame; awaited again
        // at the end of frame 1, it waits for the end of frame 2.
        co_await engine::EndOfFrame{};
        t->log.push_back(t->Stamp("end"));
    }(this));
    EXPECT_EQ(log, std::vector<std::string>{"start@0"});
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "a@1", "end@1", "end@2"}));
}

TEST_F(RoutineTest, WaitsForGameSecondsAndConditions) {
    bool open = false;
    host->StartCoroutine([](RoutineTest* t, bool* flag) -> engine::Routine {
        co_await engine::WaitForSeconds{0.5f};
        t->log.push_back(t->Stamp("half"));
        co_await engine::WaitUntil{[flag] { return *flag; }};
        t->log.push_back(t->Stamp("open"));
    }(this, &open));
    // Half a second is 30 frames at sixty per second, so 29 frames log nothing. The flag is set
    // after frame 36 and seen in frame 37.
    Frames(29);
    EXPECT_TRUE(log.empty());
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"half@30"});
    Frames(5);
    open = true;
    Frames(1);
    EXPECT_EQ(log.back(), "open@37");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    auto inner = [](RoutineTest* t) -> engine::Routine {
        t->log.push_back(t->Stamp("inner"));
        co_await engine::NextFrame{};
        t->log.push_back(t->Stamp("inner-done"));
    };
    host->StartCoroutine([](RoutineTest* t, decltype(inner) in) -> engine::Routine {
        // The outer routine goes on in the frame in which the inner one ends, with no extra frame
        // between them.
        co_await in(t);
        t->log.push_back(t->Stamp("outer"));
    }(this, inner));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@0", "inner-done@1", "outer@1"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    auto handle = host->StartCoroutine([](RoutineTest* t) -> engine::Routine {
        for (;;) {
            t->log.push_back("tick");
            co_await engine::NextFrame{};
        }
    }(this));
    Frames(2);
    engine::GameObject::Destroy(host->gameObject());
    Frames(3);
    // One tick comes from the start and two from the frames before Destroy; the three frames after
    // it add none.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(handle->finished);
}

}  // namespace
