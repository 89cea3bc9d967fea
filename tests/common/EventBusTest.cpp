// Registration and raise rules of the event bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "common/CommonFlowEventMonitor.h"

namespace {

using Bus = CEventMonitor<CEventObj>;

// Two methods with the same signature let one object supply two different listeners. The log is
// borrowed from the fixture and shared, so the order of its lines is the order of the calls across
// recorders.
struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    // Gives "r:E" for a null payload and "b:E:Double" for one whose buffType is Double, so the log
    // shows whether a payload arrived.
    void OnEvent(const std::string& key, CEventObj* obj) {
        log->push_back(tag + ":" + key + (obj ? ":" + obj->buffType : ""));
    }
    void Other(const std::string& key, CEventObj*) { log->push_back(tag + "-other:" + key); }
};

// The bus is used through static calls, so its listeners outlive a test, while the recorders they
// point to are locals of that test.
class EventBusTest : public ::testing::Test {
protected:
    // Clearing before each test keeps a raise from calling into a recorder that is already gone. A
    // test that uses another event name must add it to this list.
    void SetUp() override {
        for (const char* e : {"E", "F", "UpdateLockSprite"}) Bus::RemoveKeyEventListener(e);
    }
    std::vector<std::string> log;
};

TEST_F(EventBusTest, SameListenerAddedTwiceIsCalledOnce) {
    Recorder r{&log, "r"};
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&r, &Recorder::OnEvent));
    // A second, separately built delegate: the two count as the same listener because object and
    // method match.
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&r, &Recorder::OnEvent));
    Bus::DisPatchEvent("E", nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"r:E"});
}

TEST_F(EventBusTest, DifferentListenersRunInRegistrationOrderWithThePayloadItself) {
    Recorder a{&log, "a"}, b{&log, "b"};
    // b is registered before a, so the expected order cannot come from sorting by tag or from the
    // order of declaration.
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&b, &Recorder::OnEvent));
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&a, &Recorder::OnEvent));
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&a, &Recorder::Other));  // same object, other method
    CEventObj payload;
    payload.buffType = "Double";
    CEventObj* seen = nullptr;
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Make(&seen, 0, [&](const std::string&, CEventObj* o) { seen = o; }));
    Bus::InvokeEvent("E", &payload);
    // Four listeners ran but only three lines appear, as the lambda stores the pointer and logs
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"b:E:Double", "a:E:Double", "a-other:E"}));
    EXPECT_EQ(seen, &payload) << "listeners get the raiser's object, not a copy";
}

TEST_F(EventBusTest, KeyListenerReplacesEveryEarlierRegistration) {
    Recorder a{&log, "a"}, b{&log, "b"}, k{&log, "k"};
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&a, &Recorder::OnEvent));
    Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&b, &Recorder::OnEvent));
    Bus::AddKeyEventListener("E", ListenerDel<CEventObj>::Bind(&k, &Recorder::OnEvent));
    Bus::DisPatchEvent("E", nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"k:E"});
}

TEST_F(EventBusTest, RemovingTheLastListenerRemovesTheEntry) {
    Recorder a{&log, "a"};
    auto l = ListenerDel<CEventObj>::Bind(&a, &Recorder::OnEvent);
    Bus::AddEventListener("E", l);
    EXPECT_TRUE(Bus::HasEventListener("E"));
    // Same object but another method, so it matches nothing and the registered listener must stay.
    Bus::RemoveEventListener("E", ListenerDel<CEventObj>::Bind(&a, &Recorder::Other));  // not registered
    EXPECT_TRUE(Bus::HasEventListener("E"));
    Bus::RemoveEventListener("E", l);
    EXPECT_FALSE(Bus::HasEventListener("E"));
    // Both kinds of removal must tolerate an event without an entry; the fixture's SetUp relies on
    // that too.
    Bus::RemoveEventListener("E", l);  // nothing left to remove
    Bus::RemoveKeyEventListener("E");
    EXPECT_FALSE(Bus::HasEventListener("E"));
}

TEST_F(EventBusTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Recorder late{&log, "late"};
    int selfCalls = 0;
    // Declared before it is filled so that the lambda can capture it by reference and later hand
    // the finished delegate to the removal. It must therefore live as long as the raises below.
    ListenerDel<CEventObj> self;
    self = ListenerDel<CEventObj>::Make(&selfCalls, 1, [&](const std::string&, CEventObj*) {
        ++selfCalls;
        Bus::RemoveEventListener("E", self);
        Bus::AddEventListener("E", ListenerDel<CEventObj>::Bind(&late, &Recorder::OnEvent));
    });
    Bus::AddEventListener("E", self);
    Bus::DisPatchEvent("E", nullptr);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_TRUE(log.empty()) << "a listener added during the raise waits for the next one";
    // By now the entry holds only the late listener: the first raise took `self` out and put
    // `late` in.
    Bus::DisPatchEvent("E", nullptr);
    EXPECT_EQ(selfCalls, 1) << "the listener that removed itself is not called again";
    EXPECT_EQ(log, std::vector<std::string>{"late:E"});
}

TEST_F(EventBusTest, RaisingAnEventNobodyListensToDoesNothing) {
    EXPECT_FALSE(Bus::HasEventListener("UpdateLockSprite"));
    Bus::DisPatchEvent("UpdateLockSprite", nullptr);
    // Checked again because a raise must not leave an empty entry behind for the name it looked
    // up.
    EXPECT_FALSE(Bus::HasEventListener("UpdateLockSprite"));
}

TEST_F(EventBusTest, InstanceOperationsForwardToTheOneDictionary) {
    CommonFlowEventMonitor first;
    CommonFlowEventMonitor bus;
    EXPECT_EQ(CommonFlowEventMonitor::_ins, &bus) << "the most recently made bus";
    ASSERT_TRUE(bus._mCEventObj);
    Recorder a{&log, "a"}, k{&log, "k"};
    bus.AddDBEventListener("F", ListenerDel<CEventObj>::Bind(&a, &Recorder::OnEvent));
    EXPECT_TRUE(first.HasDBEventListent("F")) << "every instance sees the same listeners";
    // Registered through one instance, it pushes out the listener added above. That is why the two
    // raises below log k twice and a not at all.
    bus.AddDBKeyEventListener("F", ListenerDel<CEventObj>::Bind(&k, &Recorder::OnEvent));
    bus.DispatchDBEvent(nullptr, nullptr);  // no name: ignored
    std::string name = "F";
    // This form takes the name by pointer, which is what makes the nameless call above possible;
    // InvokeDBEvent takes the name itself. Both must reach the same listener.
    bus.DispatchDBEvent(&name, nullptr);
    bus.InvokeDBEvent("F", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"k:F", "k:F"}));
    bus.RemoveDBKeyEventListener("F");
    EXPECT_FALSE(bus.HasDBEventListent("F"));
}

}  // namespace
