// The bridge against a scripted native layer: request texts, the advertisement states, the message
// receiver's refusals, the parameters and their defaults, design events, the day count and the
// analytics record's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/AnalyticsClientA.h"
#include "platform/AnalyticsClientB.h"
#include "platform/AnalyticsLog.h"
#include "platform/BridgeFixture.h"
#include "platform/NativeParams.h"
#include "state/GameDataUtils.h"

namespace {

using bridgetest::NativeCall;
using CommonWorkFlow::SDKManager::SDKSupervisor;

// Checks the supervisor from both sides of the bridge: what it sends is read from the calls
// recorded by the scripted native layer, and what it receives is fed as JSON text through Receive.
// Results show in finish callbacks, the supervisor's static flags, the stored preferences and the
// analytics record. StartBridge stands for a new process: it resets the statics, both analytics
// clients and the statistics table. It does not itself clear the preferences or delete the record,
// so tests that span several starts build on what earlier ones stored. Called without an argument,
// it also keeps the native layer's current parameters.
class SDKSupervisorTest : public bridgetest::BridgeFixture {};

TEST_F(SDKSupervisorTest, RequestTextsAreSentByteForByte) {
    StartBridge();
    struct Case {
        std::function<void(SDKSupervisorDemo&)> send;
        NativeCall expected;
    };
    // Values go out as given, without range checks: kind -3 and place 12 are sent unchanged. The
    // number types matter as well, since FBDataLevel sends its level as the text "5" while
    // FBDataUnlock sends a bare 3.
    const std::vector<Case> cases = {
        {[](auto& b) { b.ShowADS(2, 0); }, {"cc", {R"({"adType":2,"adPlace":0})"}}},
        {[](auto& b) { b.ShowADS(1, 1, [] {}); }, {"cc", {R"({"adType":1,"adPlace":1})"}}},
        {[](auto& b) { b.ShowADS(-3, 12); }, {"cc", {R"({"adType":-3,"adPlace":12})"}}},
        {[](auto& b) { b.RemoveADS(); }, {"dd", {R"({"adType":0})"}}},
        {[](auto& b) { b.UnlockForADS("10"); }, {"ff", {"10"}}},
        {[](auto& b) { b.FBDataLevel(5); }, {"hh", {R"({"type":"level","level":"5"})"}}},
        {[](auto& b) { b.FBDataTrutorial(1); }, {"hh", {R"({"type":"trutorial","success":1})"}}},
        {[](auto& b) { b.FBDataUnlock(3); }, {"hh", {R"({"type":"unlock","level":3})"}}},
        {[](auto& b) { b.Privacy(); }, {"showConsent", {}}},
        {[](auto& b) { b.CallAndroid(); }, {"sc", {}}},
        {[](auto& b) { EXPECT_EQ(b.CallCrossExtension(), R"({"Title":"T","GameName":"G","Descript":"D","ButtonAction":"https://example.com/g"})"); },
         {"ce", {}}},
        {[](auto& b) { b.OnApplicationPause(true); }, {"ii", {}}},
        {[](auto& b) { b.OnApplicationFocus(true); }, {"jj", {}}},
    };
    for (const Case& c : cases) {
        // Starting the bridge and the earlier cases may have left calls behind. With the list
        // emptied first, comparing it whole also catches a request that sends more than one call.
        native->calls.clear();
        c.send(*bridge);
        EXPECT_EQ(native->calls, std::vector<NativeCall>{c.expected});
    }
    native->calls.clear();
    bridge->OnApplicationPause(false);
    bridge->OnApplicationFocus(false);
    EXPECT_TRUE(native->calls.empty()) << "resuming and losing the focus tell the layer nothing";
}

// Each case: one request, then messages; what the finish callback and the flags show afterwards.
TEST_F(SDKSupervisorTest, AdvertisementMessagesMoveTheStateAsTheTableSays) {
    struct Case {
        const char* name;
        int adType;
        bool withCallback;
        // The texts leave out the "function" member, which the loop below adds to each of them.
        std::vector<std::string> messages;
        int calls;
        bool playing;
    };
    // Kind 2 runs its callback for each message with a reward other than 0, so rewards of 1 and 3
    // make two calls. Kind 1 runs it on closing with status 0. Either event clears the playing
    // flag. A bare {"msgType":2} reads as kind 0 with status 0, so it ends the playing but pays
    // nothing. Kind 0, the banner, never sets the flag.
    const std::vector<Case> cases = {
        {"reward then closing", 2, true, {R"({"msgType":1,"adType":2,"reward":1})", R"({"msgType":2,"adType":2,"adPlayStatus":0})"}, 1, false},
        {"a reward arriving twice pays twice", 2, true, {R"({"msgType":1,"adType":2,"reward":1})", R"({"msgType":1,"adType":2,"reward":3})"}, 2, false},
        {"closed without reward", 2, true, {R"({"msgType":2,"adType":2,"adPlayStatus":0})"}, 0, false},
        {"reward 0 is no reward", 2, true, {R"({"msgType":1,"adType":2,"reward":0})"}, 0, true},
        {"other play statuses are ignored", 2, true, {R"({"msgType":2,"adType":2,"adPlayStatus":1})"}, 0, true},
        {"missing members read as 0", 2, true, {R"({"msgType":2})"}, 0, false},
        {"interstitial closing runs its callback", 1, true, {R"({"msgType":2,"adType":1,"adPlayStatus":0})"}, 1, false},
        {"interstitial without callback", 1, false, {R"({"msgType":2,"adType":1,"adPlayStatus":0})"}, 0, false},
        {"unknown message kinds are ignored", 2, true, {R"({"msgType":7,"adType":2,"reward":1})"}, 0, true},
        {"a banner request plays nothing", 0, true, {}, 0, false},
    };
    for (const Case& c : cases) {
        // The playing flag is static, so without a new start a case that leaves it set would spoil
        // the next one.
        StartBridge();
        int calls = 0;
        if (c.withCallback) bridge->ShowADS(c.adType, 0, [&] { ++calls; });
        else bridge->ShowADS(c.adType, 0);
        for (const std::string& m : c.messages) {
            nlohmann::json j = nlohmann::json::parse(m);
            // The handler picks the receiver by this name. Parsing and dumping may reorder the
            // members, which does not matter to a reader that looks them up by name.
            j["function"] = "receivedAdMsg";
            Receive(j.dump());
        }
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(SDKSupervisor::ADSPlaying, c.playing) << c.name;
    }
}

TEST_F(SDKSupervisorTest, ARequestReplacesTheCallbackAndClearsItsKindsFlagUntilReported) {
    StartBridge();
    Receive(R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":1})");
    // A "hasAd" of 5 counts as available just as 1 does, and the 0 sent further down takes the
    // availability back.
    Receive(R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":5})");
    Receive(R"({"function":"receivedAdMsg","msgType":0,"adType":0,"hasAd":1})");
    EXPECT_TRUE(bridge->HasVideoADS());
    EXPECT_TRUE(bridge->HasScreenADS());
    EXPECT_TRUE(bridge->HasBanner());

    int first = 0, second = 0;
    // Showing a video clears the video flag alone. It stays down until the native layer reports a
    // new one, so a caller cannot take the video being shown for the next one.
    bridge->ShowADS(2, 1, [&] { ++first; });
    EXPECT_FALSE(bridge->HasVideoADS());
    EXPECT_TRUE(bridge->HasScreenADS());
    EXPECT_EQ(bridge->AdPlace(), 1);
    // The first request is still unanswered here. There is one callback slot, so the reward below
    // goes to the second callback and the first is dropped without ever running.
    bridge->ShowADS(2, 0, [&] { ++second; });
    Receive(R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    bridge->ShowADS(0, 0);
    EXPECT_FALSE(bridge->HasBanner());
    Receive(R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":0})");
    EXPECT_FALSE(bridge->HasVideoADS());

    // Without a handler the flags still move but nothing is sent.
    native->calls.clear();
    // This component never goes through the loading-screen start and so has no handler. The
    // playing flag was cleared by the reward above and the banner left it alone, so finding it set
    // below is the work of this request.
    SDKSupervisorDemo* bare = engine::GameObject::Create("Bare")->AddComponent<SDKSupervisorDemo>();
    bare->ShowADS(2, 0);
    EXPECT_TRUE(SDKSupervisor::ADSPlaying);
    EXPECT_TRUE(native->calls.empty());
}

TEST_F(SDKSupervisorTest, TheReceiverLogsAndDropsWhatItCannotHandle) {
    StartBridge();
    int calls = 0;
    // An open request makes leaks visible: a refused message that got through after all would
    // raise `calls` or clear the playing flag, both of which are checked after the loop.
    bridge->ShowADS(2, 0, [&] { ++calls; });
    struct Case {
        std::string text;
        std::string logged;
    };
    // The refusals come in stages: the text must be a JSON object, "function" must be a text, the
    // members used must be whole numbers, and the name must be registered. Most cases carry an
    // otherwise valid reward, so the broken part alone decides. Nothing is converted: "1", true
    // and 2.5 are all refused as numbers.
    const std::vector<Case> cases = {
        {"not json at all", "not a JSON object"},
        {R"([1,2,3])", "not a JSON object"},
        {R"("receivedAdMsg")", "not a JSON object"},
        {R"({"msgType":1,"adType":2,"reward":1})", "no \"function\" text"},
        {R"({"function":7,"msgType":1,"adType":2,"reward":1})", "no \"function\" text"},
        {R"({"function":"receivedAdMsg","msgType":"1","adType":2,"reward":1})", "\"msgType\" is no whole number"},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":true})", "\"reward\" is no whole number"},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2.5,"reward":1})", "\"adType\" is no whole number"},
        {R"({"function":"other","msgType":1})",
         "-------------------  没有配置 该方法的回调  {\"function\":\"other\",\"msgType\":1} Funcname other _funcCollection 1 -------------------"},
    };
    for (const Case& c : cases) {
        // Each case gets a new capture, so a line logged for an earlier case cannot satisfy the
        // check.
        engine::LogCapture log;
        Receive(c.text);
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(SDKSupervisor::ADSPlaying);

    auto* handler = bridge->handler();
    engine::LogCapture log;
    // The added 100 tells the outcomes apart: the first receiver alone gives 1, a replacement
    // would give 100, and both running would give 101.
    handler->DeployReceiveFunc("receivedAdMsg", [&](const nlohmann::json&) { calls += 100; });
    // An empty callback is refused at registration, so the count below stays at 1 and no later
    // message can reach an empty function.
    handler->DeployReceiveFunc("nothing", nullptr);
    EXPECT_TRUE(log.Contains("-------------------  receivedAdMsg  配置方法已存在 -------------------"));
    EXPECT_TRUE(log.Contains("-------------------  nothing  配置方法的回调不能为空 -------------------"));
    EXPECT_EQ(handler->registeredCount(), 1u);
    Receive(R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})");
    EXPECT_EQ(calls, 1) << "the first registration stays";
}

TEST_F(SDKSupervisorTest, ParametersAndTheirDefaults) {
    struct Case {
        const char* name;
        // No value means that the native object lacks the field, which differs from a field
        // holding an empty text. Both end in the defaults.
        std::optional<std::string> params;
        bool review;
        std::string language;
        bool test;
        bool clientA;
        bool clientB;
    };
    // The first four cases cannot be read and give the full set of defaults: review on, "CN" and
    // the three switches off. The broken text starts with a valid "isShowReview" of 0, yet the
    // review stays on, so no part of it is used. The rules differ by flag: the review is off only
    // at 0, while the switches are on only at 1.
    const std::vector<Case> cases = {
        {"no params field", std::nullopt, true, "CN", false, false, false},
        {"empty text", "", true, "CN", false, false, false},
        {"broken text", R"({"isShowReview":0,)", true, "CN", false, false, false},
        {"not an object", R"([{"isShowReview":0}])", true, "CN", false, false, false},
        {"review off only at 0", R"({"isShowReview":0})", false, "CN", false, false, false},
        {"review 2 counts as on", R"({"isShowReview":2})", true, "CN", false, false, false},
        {"flags on at exactly 1", R"({"isUseUmeng":1,"isUseGameAnalytics":1,"isCommonLog":1,"defaultLanguage":"EN"})", true, "EN", true,
         true, true},
        {"2 counts as off", R"({"isUseUmeng":2,"isUseGameAnalytics":2,"isCommonLog":2})", true, "CN", false, false, false},
    };
    for (const Case& c : cases) {
        // Assigned here and not passed to StartBridge, which leaves the previous parameters in
        // place when it gets no value. The first case needs the field to be really absent.
        native->params = c.params;
        StartBridge();
        EXPECT_EQ(bridge->IsShowReview(), c.review) << c.name;
        EXPECT_EQ(bridge->GetDefaultLanguage(), c.language) << c.name;
        EXPECT_EQ(SDKSupervisor::isTest(), c.test) << c.name;
        EXPECT_EQ(AnalyticsClientA::started(), c.clientA) << c.name;
        EXPECT_EQ(AnalyticsClientB::initialized(), c.clientB) << c.name;
        // The start completes even when the parameters cannot be read.
        EXPECT_TRUE(SDKSupervisor::isInitSDK) << c.name;
    }
    native->params = R"({"reviewUrl":"https://example.com/r"})";
    StartBridge();
    EXPECT_EQ(bridge->GetReviewUrl(), "https://example.com/r");
}

// Every flag is read by one rule: a whole number (a JSON integer or a text spelling exactly one),
// on only at exactly 1; "isShowReview" off only at exactly 0.
TEST_F(SDKSupervisorTest, FlagsAreWholeNumbersReadTheSameByEveryReader) {
    struct Case {
        // Pasted into the JSON as it stands, so 1 is a number and "1" with its quotes is a text.
        const char* value;
        bool on;
    };
    // The large numbers are chosen to turn into 1 if bits are lost: 4294967297 is 2^32 + 1,
    // -4294967295 is -2^32 + 1, and 18446744073709551617 is 2^64 + 1. They must read as off. A
    // text has to be the number and nothing else, so a leading space, a plus sign or a trailing
    // letter also means off, as does the decimal 1.0.
    const std::vector<Case> flags = {
        {"1", true},
        {R"("1")", true},
        {R"("-0001")", false},
        {"4294967297", false},
        {R"("4294967297")", false},
        {"-4294967295", false},
        {"18446744073709551617", false},
        {"1.0", false},
        {"1.5", false},
        {R"("1x")", false},
        {R"(" 1")", false},
        {R"("+1")", false},
        {R"("")", false},
        {"true", false},
        {"[1]", false},
        {"null", false},
    };
    for (const Case& c : flags) {
        const std::string v = c.value;
        StartBridge(R"({"isUseUmeng":)" + v + R"(,"isUseGameAnalytics":)" + v + R"(,"isCommonLog":)" + v + "}");
        EXPECT_EQ(AnalyticsClientA::started(), c.on) << c.value;
        EXPECT_EQ(AnalyticsClientB::initialized(), c.on) << c.value;
        EXPECT_EQ(SDKSupervisor::isTest(), c.on) << c.value;
    }
    // Here the danger is a false 0: 4294967296 is 2^32, whose low 32 bits are all zero, and it
    // must leave the review on. "-0" is a whole number equal to 0 and turns it off, while 0.5,
    // "0x" and false are no whole numbers and fall back to on.
    const std::vector<Case> review = {
        {"0", false},         {R"("0")", false},   {R"("-0")", false}, {"4294967296", true},
        {R"("4294967296")", true}, {"0.5", true}, {R"("0x")", true},  {"false", true},
    };
    for (const Case& c : review) {
        StartBridge(std::string(R"({"isShowReview":)") + c.value + "}");
        EXPECT_EQ(bridge->IsShowReview(), c.on) << c.value;
    }
}

TEST_F(SDKSupervisorTest, ParametersTooLargeOrTooDeepAreRefusedWhole) {
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    // The object around the value takes one level itself, so 31 arrays inside it reach the limit
    // of 32 exactly.
    const std::string atLimit = std::string(NativeParams::kMaxDepth - 1, '[') + std::string(NativeParams::kMaxDepth - 1, ']');
    struct Case {
        const char* name;
        std::string params;
        bool read;
        const char* problem;
    };
    // Depth counts brackets outside texts only. In the last case, a scan that took the escaped
    // quote for the end of the text would count more than 100 open brackets after it and wrongly
    // refuse the parameters. The size case puts kMaxBytes letters inside the JSON, so the whole is
    // over the limit by the length of its frame.
    const std::vector<Case> cases = {
        {"nested 300000 deep", R"({"isShowReview":0,"umengAppkey":)" + deep + "}", false, "nest deeper than 32 levels"},
        {"nested as deep as allowed", R"({"isShowReview":0,"umengAppkey":)" + atLimit + "}", true, nullptr},
        {"brackets inside a text do not count", R"({"isShowReview":0,"umengAppkey":")" + deep + R"("})", true, nullptr},
        {"over the size cap", R"({"isShowReview":0,"reviewUrl":")" + std::string(NativeParams::kMaxBytes, 'u') + R"("})", false,
         "larger than 1048576 bytes"},
        {"a number past any float", R"({"isShowReview":0,"umengAppkey":42E4934594})", false, "a number past any float"},
        {"an escaped quote does not end the text", R"({"isShowReview":0,"umengAppkey":"[[[[{{{{\"[[[[)" + std::string(100, '[') + R"("})",
         true, nullptr},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        StartBridge(c.params);
        EXPECT_EQ(SDKSupervisor::configParams.has_value(), c.read) << c.name;
        // Each case sets "isShowReview" to 0, so the review is off exactly when the parameters
        // were read. A refusal must bring back the default for this member too, although it stands
        // before the offending part.
        EXPECT_EQ(bridge->IsShowReview(), !c.read) << c.name;
        if (c.problem) EXPECT_TRUE(log.Contains(c.problem)) << c.name;
        // The value may be an array, so this also shows that ParamText gives text for values that
        // are not texts themselves.
        EXPECT_EQ(bridge->ParamText("umengAppkey").empty(), !c.read) << c.name << ": a kept value turns back into text";
    }
}

TEST_F(SDKSupervisorTest, ABrokenParametersTextIsLoggedWithoutItsContent) {
    engine::LogCapture log;
    // The doubled comma breaks the text after the secret has been passed, so an error message
    // quoting what it had read could carry the secret into the log.
    StartBridge(R"({"gameAnalyticsSecretkey":"TOPSECRET-1234",,})");
    EXPECT_FALSE(SDKSupervisor::configParams.has_value());
    EXPECT_TRUE(log.Contains("parse_error"));
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("TOPSECRET"), std::string::npos) << e.text;
}

TEST_F(SDKSupervisorTest, TestModeReadsItsSwitchOnceAndMarksEveryDesignEvent) {
    StartBridge(R"({"isUseGameAnalytics":1,"gameAnalyticsGamekey":"gk","gameAnalyticsSecretkey":"sk"})");
    {
        // The capture opens after the start, so look-ups made while starting are not counted and
        // the two calls below account for both lines.
        engine::LogCapture log;
        EXPECT_FALSE(SDKSupervisor::isTest());
        EXPECT_FALSE(SDKSupervisor::isTest());
        EXPECT_EQ(log.Count("get isCommonLog configParams error "), 2) << "a missing switch is retried on every call";
    }
    StartBridge(R"({"isUseGameAnalytics":1,"isCommonLog":1})");
    engine::LogCapture log;
    SDKSupervisorDemo::GADesignEvent("Monster_Kill");
    SDKSupervisorDemo::GADesignEvent_NoKey("0reset_1tower");
    // Read after StartBridge, because the start clears the statistics table. GADesignEvent sends
    // the table's text for a key, while GADesignEvent_NoKey sends its argument unchanged.
    const std::string id = (*GameDataUtils::StatisticsDatas)["Monster_Kill"].KeyValue;
    EXPECT_TRUE(log.Contains(id + "   ----------测试数据-------------"));
    EXPECT_TRUE(log.Contains("0reset_1tower   ----------测试数据-------------"));
    // The whole record is read, the first start's lines included, so this also shows that neither
    // start wrote a design event of its own.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{id, "0reset_1tower"}));
}

TEST_F(SDKSupervisorTest, DesignEventsGoThroughTheStatisticsTable) {
    SDKSupervisorDemo::GADesignEvent_NoKey("before the bridge");  // dropped: analytics are not up
    StartBridge(bridgetest::kAnalyticsOn);
    const std::string superPlane = (*GameDataUtils::StatisticsDatas)["SuperPlane_Ads"].KeyValue;
    const std::string speedUp = (*GameDataUtils::StatisticsDatas)["SpeedUp_IconAppear"].KeyValue;
    // An empty id would mean that the table has no text for the key, and the comparisons below
    // would then prove little.
    ASSERT_FALSE(superPlane.empty());
    engine::LogCapture log;
    // The extra value is joined to the table's text with a colon, giving the id that ends in ":2".
    SDKSupervisorDemo::GADesignEvent("SuperPlane_Ads", {"2"});
    SDKSupervisorDemo::GADesignEvent("SpeedUp_IconAppear");
    SDKSupervisorDemo::GADesignEvent("No_Such_Key");
    // An unknown key records nothing, with or without values. The values are added to the logged
    // error, which is why the second expected line ends in 2.
    SDKSupervisorDemo::GADesignEvent("No_Such_Key", {"2", "3"});
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{superPlane + ":2", speedUp}));
    EXPECT_TRUE(log.Contains("No_Such_Key   ----------错误不存在 key -------------"));
    EXPECT_TRUE(log.Contains("No_Such_Key   ----------错误不存在 key -------------2"));
}

// Local time in a zone one hour east of universal time, as the virtual clock of one start-up.
void StartAt(int64_t utcSeconds) {
    // The clock takes milliseconds and the zone's offset in seconds.
    engine::Clock::Install(std::make_unique<engine::VirtualClock>(utcSeconds * 1000, 3600));
}

TEST_F(SDKSupervisorTest, TheDayCountAcrossStartUps) {
    // 2026-03-07 10:00 local (09:00 universal) is the first day.
    const int64_t firstDayMidnightUtc = 1772841600 - 3600;  // 2026-03-07 00:00 local
    struct Start {
        int64_t utcSeconds;
        std::vector<std::string> dayEvents;
        std::string currentDay;
    };
    // The rows are successive starts of one installation and depend on their order. Days are
    // counted from local midnight of the first day, and more than 86400 s must have passed: 86400
    // gives nothing, 86401 gives day 1, and 9 * 86400 + 5 gives day 9 with no events for the days
    // skipped. "CurrentDay" holds the last day counted, which keeps a second start on the same day
    // silent. A clock set back changes nothing.
    const std::vector<Start> starts = {
        {firstDayMidnightUtc + 10 * 3600, {}, ""},              // the first day: nothing
        {firstDayMidnightUtc + 86400, {}, ""},                  // next midnight: 86400 s is not enough
        {firstDayMidnightUtc + 86401, {"Day1Start_UnlockLine:0"}, "20260308"},
        {firstDayMidnightUtc + 86400 + 20 * 3600, {}, "20260308"},  // later the same day: nothing
        {firstDayMidnightUtc + 9 * 86400 + 5, {"Day9Start_UnlockLine:0"}, "20260316"},
        {firstDayMidnightUtc - 3600, {}, "20260316"},               // clock set back before the first day
    };
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The clock goes in before StartBridge, since the start itself does the counting.
        StartAt(starts[i].utcSeconds);
        // Removes the previous start's events, so DesignEvents returns those of this start alone.
        std::filesystem::remove(AnalyticsLog::FilePath());
        StartBridge(bridgetest::kAnalyticsOn);
        // The first start writes the birth day and later ones leave it, even when the clock stands
        // before it.
        EXPECT_EQ(engine::PlayerPrefs::GetString("birthDay"), "20260307") << i;
        EXPECT_EQ(DesignEvents(), starts[i].dayEvents) << i;
        EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentDay"), starts[i].currentDay) << i;
    }
}

TEST_F(SDKSupervisorTest, TheDayCallbackGetsWholeDaysAndABrokenBirthDayCountsNothing) {
    // This is 01:00 local time on 10 March. Counted from local midnight on the 7th, 262800 s have
    // passed, or 3.04 days, and the callback gets 3.
    StartAt(1772841600 + 3 * 86400);
    engine::PlayerPrefs::SetString("birthDay", "20260307");
    std::vector<int> days;
    SDKSupervisorDemo* b = engine::GameObject::Create("Counter")->AddComponent<SDKSupervisorDemo>();
    // The callback has to be set before the count runs, as caculatePlayer7Day calls it directly.
    b->CaculateDayAction([&](int d) { days.push_back(d); });
    b->caculatePlayer7Day();
    EXPECT_EQ(days, std::vector<int>{3});

    // With today's date still stored, the count would stop as already done and never look at the
    // broken birth day.
    engine::PlayerPrefs::DeleteKey("CurrentDay");
    engine::PlayerPrefs::SetString("birthDay", "2026x307");
    engine::LogCapture log;
    b->caculatePlayer7Day();
    EXPECT_EQ(days.size(), 1u);
    EXPECT_TRUE(log.Contains("no yyyyMMdd date"));
    // A failed count leaves "CurrentDay" unset, so the day is not marked as done.
    EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentDay"), "");
}

TEST_F(SDKSupervisorTest, TheFirstDayMarksANewPlayerForClientB) {
    std::filesystem::remove(AnalyticsLog::FilePath());
    StartBridge(bridgetest::kAnalyticsOn);
    std::vector<std::string> dims;
    for (const auto& l : AnalyticsLines())
        if (l["event"] == "customDimension01") dims.push_back(l["value"]);
    EXPECT_EQ(dims, std::vector<std::string>{"newPlayer"});
    // Two days later the stored birth day no longer matches, so the same installation now counts
    // as an old player.
    engine::Clock::Install(std::make_unique<engine::VirtualClock>(engine::Clock::Current().NowMilliseconds() + 86400000LL * 2));
    StartBridge(bridgetest::kAnalyticsOn);
    dims.clear();
    for (const auto& l : AnalyticsLines())
        if (l["event"] == "customDimension01") dims.push_back(l["value"]);
    // The record was not removed between the starts, so the first start's entry comes before the
    // new one.
    EXPECT_EQ(dims, (std::vector<std::string>{"newPlayer", "oldPlayer"}));
}

TEST_F(SDKSupervisorTest, TheAnalyticsRecordIsCutAtItsSizeWithThePreviousOneKept) {
    const std::size_t shipped = AnalyticsLog::maxBytes;
    AnalyticsLog::maxBytes = 2000;
    const std::string file = AnalyticsLog::FilePath(), kept = file + ".1";
    std::filesystem::remove(file);
    std::filesystem::remove(kept);
    for (int i = 0; i < 200; ++i) AnalyticsLog::Write("B", "designEvent", {{"eventId", "e"}, {"n", i}});
    // The limit is a static shared by all tests. It is put back before the checks, because a
    // failing ASSERT would leave the test early and let later tests run with 2000 bytes.
    AnalyticsLog::maxBytes = shipped;

    EXPECT_LE(std::filesystem::file_size(file), 2000u);
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_LE(std::filesystem::file_size(kept), 2000u);
    // A size between 1900 and 2000 means that the file was set aside when the next line would no
    // longer fit, not earlier.
    EXPECT_GT(std::filesystem::file_size(kept), 1900u) << "the kept record was cut only when full";
    // The two files hold the newest events, in order, with none missing between them.
    std::vector<int> numbers;
    // The kept file holds the older events and is read first, so the numbers should rise across
    // both files.
    for (const std::string& path : {kept, file}) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) numbers.push_back(nlohmann::json::parse(line).at("n").get<int>());
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), 199);
    // The list need not begin at 0: 200 events are more than two files of 2000 bytes can hold, so
    // the oldest are gone. What must hold is that no event is lost or doubled where one file ends
    // and the next begins.
    for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

}  // namespace
