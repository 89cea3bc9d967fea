// Network time against HTTP servers the test starts on the loopback address: the "date" header as
// text and as a time point, error statuses, missing or broken dates, a refused connection, a
// request without a finish callback, and two requests in flight at once.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/LoopbackHttpServer.h"
#include "platform/WebRequestMonitor.h"
#include "support/EngineFixture.h"

namespace {

using bridgetest::LoopbackHttpServer;
using CommonWorkFlow::WebRequestMonitor;
using namespace std::chrono;

// Exercises a component that asks an HTTP server for the time and reads it from the answer's Date
// header. The request tests point HttpAddressGoogle at a loopback server or a refusing address,
// start a request, and let Pump run frames until the expected state is reached. Outcome gathers
// what the callbacks report, and Settle follows where a test claims that nothing further arrives.
// The address override and the installed HTTP client are static state shared by all monitors, so
// TearDown resets both. The closing tests need no server: they cover the choice of address and the
// date parser.
class WebRequestMonitorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        monitor = engine::GameObject::Create("GameController")->AddComponent<WebRequestMonitor>();
    }
    void TearDown() override {
        // The override is static and wins over a configured address, so a value left by one test
        // would reach the next test's monitor.
        WebRequestMonitor::addressOverride.clear();
        engine::HttpClient::Install(nullptr);  // back to curl
        EngineFixture::TearDown();
    }

    /// Runs frames (the transfers run on worker threads in real time) until `done` or 5 s.
    template <class F> static bool Pump(F done) {
        // The steady clock keeps the deadline at five real seconds even if the system time is
        // changed meanwhile.
        const auto until = steady_clock::now() + seconds(5);
        while (!done() && steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(milliseconds(2));
        }
        // Asking once more lets a condition that came true in the very last frame count, although
        // the loop ended on the deadline.
        return done();
    }
    /// A few more frames, long enough for a late callback to show up.
    static void Settle() {
        // Twenty rounds of at least 2 ms give about 40 ms of real time; a callback later than that
        // goes unnoticed.
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            std::this_thread::sleep_for(milliseconds(2));
        }
    }

    struct Outcome {
        int starts = 0, errors = 0;
        std::vector<std::string> texts;
        // A start does not count as an end. An answer without a usable date calls neither
        // callback, so this stays false and such cases need another condition to wait on.
        bool ended() const { return errors > 0 || !texts.empty(); }
    };
    // The callbacks hold a reference to `o`, so the Outcome must live until the request has
    // finished. Naming Callback<std::string> picks the text form over the time point form.
    void AskText(Outcome& o) {
        monitor->GetGMTUniversalTime([&o] { ++o.starts; }, CommonWorkFlow::Callback<std::string>([&o](std::string t) { o.texts.push_back(t); }),
                                     [&o] { ++o.errors; });
    }

    WebRequestMonitor* monitor = nullptr;
};

TEST_F(WebRequestMonitorTest, TheDateHeaderBecomesTheTimeText) {
    struct Case {
        const char* answer;
        std::optional<std::string> text;
    };
    // The text is year/month/day/hour/minute/second without leading zeros, on a 12-hour clock with
    // no morning or afternoon mark: 16:05:09 gives 4/5/9 and 00:30:00 gives 12/30/0. The status
    // does not matter, so 404 and 500 answers still give a time, and a lower-case header name is
    // accepted.
    const std::vector<Case> cases = {
        {"200 OK\r\nDate: Sat, 07 Mar 2026 16:05:09 GMT\r\n", "2026/3/7/4/5/9"},
        {"404 Not Found\r\nDate: Thu, 01 Jan 2026 00:30:00 GMT\r\n", "2026/1/1/12/30/0"},
        {"500 Internal Server Error\r\ndate: Wed, 31 Dec 2025 12:59:59 GMT\r\n", "2025/12/31/12/59/59"},
        {"200 OK\r\nDate: Mon, 9 Feb 2026 23:00:01 GMT\r\n", "2026/2/9/11/0/1"},
        {"200 OK\r\n", std::nullopt},
        {"200 OK\r\nDate: \r\n", std::nullopt},
        {"200 OK\r\nDate: yesterday at noon\r\n", std::nullopt},
        {"200 OK\r\nDate: Sat, 31 Feb 2026 16:05:09 GMT\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.answer);
        monitor->HttpAddressGoogle = server.url();
        Outcome o;
        AskText(o);
        // No frame has run since the call, so the start callback must have come from inside it.
        EXPECT_EQ(o.starts, 1) << c.answer;
        if (c.text) {
            ASSERT_TRUE(Pump([&] { return o.ended(); })) << c.answer;
            EXPECT_EQ(o.texts, std::vector<std::string>{*c.text}) << c.answer;
        } else {
            // With no callback to wait for, the end is read from both sides: the server has
            // counted the request and the monitor's request is done.
            ASSERT_TRUE(Pump([&] { return server.requests() == 1 && monitor->_webRequest->isDone(); })) << c.answer;
            Settle();
            EXPECT_TRUE(o.texts.empty()) << c.answer;
        }
        // A missing or broken date is silent: the transfer itself succeeded, so the error callback
        // stays out of it.
        EXPECT_EQ(o.errors, 0) << c.answer;
    }
}

TEST_F(WebRequestMonitorTest, TheTimePointFormGivesUniversalTime) {
    LoopbackHttpServer server("200 OK\r\nDate: Sat, 07 Mar 2026 16:05:09 GMT\r\n");
    monitor->HttpAddressGoogle = server.url();
    std::optional<WebRequestMonitor::UtcTime> got;
    monitor->GetGMTUniversalTime(nullptr, CommonWorkFlow::Callback<WebRequestMonitor::UtcTime>([&](WebRequestMonitor::UtcTime t) { got = t; }),
                                 nullptr);
    ASSERT_TRUE(Pump([&] { return got.has_value(); }));
    // 7 March 2026 begins at 1772841600; 16:05:09 adds 57909 seconds, which gives 1772899509.
    EXPECT_EQ(got->time_since_epoch().count(), 1772899509);
    EXPECT_EQ(monitor->dt, got);
}

TEST_F(WebRequestMonitorTest, ARefusedConnectionReachesTheErrorCallbackOnly) {
    monitor->HttpAddressGoogle = LoopbackHttpServer::RefusingUrl();
    // The capture has to exist before the request starts, or the error line could be logged
    // outside it.
    engine::LogCapture log;
    Outcome o;
    AskText(o);
    ASSERT_TRUE(Pump([&] { return o.ended(); }));
    // Pump stops at the first callback, so only the extra frames can reveal a second error or a
    // late text.
    Settle();
    EXPECT_EQ(o.starts, 1);
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(o.texts.empty());
    EXPECT_EQ(log.Count("----------- 请求出错网络超时 系统错误 ---------------"), 1);
    EXPECT_EQ(monitor->dt, std::nullopt);
}

TEST_F(WebRequestMonitorTest, WithoutAFinishCallbackTheRequestIsStillSent) {
    LoopbackHttpServer server("200 OK\r\nDate: Sat, 07 Mar 2026 16:05:09 GMT\r\n");
    monitor->HttpAddressGoogle = server.url();
    int starts = 0;
    // The empty callback still has a type, which is what selects the overload here; a bare nullptr
    // would not name one.
    monitor->GetGMTUniversalTime([&] { ++starts; }, CommonWorkFlow::Callback<std::string>(), nullptr);
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(Pump([&] { return server.requests() == 1 && monitor->_webRequest->isDone(); }));
    Settle();

    int errors = 0;
    monitor->HttpAddressGoogle = LoopbackHttpServer::RefusingUrl();
    monitor->GetGMTUniversalTime(nullptr, CommonWorkFlow::Callback<std::string>(), [&] { ++errors; });
    // The error path works without a finish callback too.
    ASSERT_TRUE(Pump([&] { return errors == 1; }));
}

TEST_F(WebRequestMonitorTest, EachRequestInFlightGetsItsOwnAnswer) {
    LoopbackHttpServer slow("200 OK\r\nDate: Sat, 07 Mar 2026 16:05:09 GMT\r\n", milliseconds(300));
    LoopbackHttpServer fast("200 OK\r\nDate: Sun, 08 Mar 2026 01:02:03 GMT\r\n");
    Outcome first, second;
    monitor->HttpAddressGoogle = slow.url();
    AskText(first);
    // The address changes while the first request is still out, so each request must keep the
    // address and callbacks it was started with. The 300 ms on the first server lets the second
    // answer overtake it; comparing whole vectors catches swapped and repeated answers alike.
    monitor->HttpAddressGoogle = fast.url();
    AskText(second);
    ASSERT_TRUE(Pump([&] { return first.ended() && second.ended(); }));
    EXPECT_EQ(first.texts, std::vector<std::string>{"2026/3/7/4/5/9"});
    EXPECT_EQ(second.texts, std::vector<std::string>{"2026/3/8/1/2/3"});
}

// A device with no network at all: nothing is sent.
class OfflineClient : public engine::HttpClient {
public:
    int gets = 0;
    std::shared_ptr<engine::HttpRequest> Get(const std::string& url) override {
        ++gets;
        // A real request object is returned, so a mistaken call shows up in `gets` and not as a
        // null pointer.
        return std::make_shared<engine::HttpRequest>(url);
    }
    bool Reachable(const std::string&) const override { return false; }
};

TEST_F(WebRequestMonitorTest, WithoutAnyNetworkTheErrorComesAtOnce) {
    auto client = std::make_unique<OfflineClient>();
    // Install takes ownership; this plain pointer is for reading the counter and is good only
    // while the client stays installed.
    OfflineClient* offline = client.get();
    engine::HttpClient::Install(std::move(client));
    engine::LogCapture log;
    Outcome o;
    AskText(o);
    EXPECT_EQ(o.starts, 1);
    // There is no Pump before this check: both the start and the error callback must run before
    // GetGMTUniversalTime returns.
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(log.Contains("该设备无网络连接"));
    Settle();
    EXPECT_EQ(offline->gets, 0);
    EXPECT_TRUE(o.texts.empty());
}

TEST_F(WebRequestMonitorTest, TheAddressIsASetting) {
    // Three sources in rising order of precedence: the built-in default, the configured address,
    // then the static override.
    EXPECT_EQ(monitor->TimeAddress(), WebRequestMonitor::kDefaultAddress);
    monitor->Configure(nlohmann::json{{"address", "http://time.example.com/"}});
    EXPECT_EQ(monitor->TimeAddress(), "http://time.example.com/");
    WebRequestMonitor::addressOverride = "http://127.0.0.1:9/";
    EXPECT_EQ(monitor->TimeAddress(), "http://127.0.0.1:9/");
}

TEST(HttpDateTest, OnlyRfc1123DatesParse) {
    struct Case {
        const char* text;
        std::optional<int64_t> seconds;
    };
    // The day may have one digit, but the year needs four and the zone must read GMT. The accepted
    // leap second, 23:59:60 on 31 December 2016, maps to 1483228800, the same count as the first
    // second of 2017.
    const std::vector<Case> cases = {
        {"Sat, 07 Mar 2026 16:05:09 GMT", 1772899509},
        {"Sat, 7 Mar 2026 16:05:09 GMT", 1772899509},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Sat, 07 Mar 2026 16:05:09 UTC", std::nullopt},
        {"Saturday, 07-Mar-26 16:05:09 GMT", std::nullopt},
        {"Sat, 07 Mar 2026 24:05:09 GMT", std::nullopt},
        {"Sat, 07 Mzr 2026 16:05:09 GMT", std::nullopt},
        {"Sat, 07 Mar 2026 16:05:09 GMT trailing", std::nullopt},
        {"Sat, 07 Mar 26 16:05:09 GMT", std::nullopt},
        {"", std::nullopt},
        // Every field in its range; a leap second only where one is inserted, after 23:59:59.
        {"Sat, 07 Mar 2026 23:59:59 GMT", 1772927999},
        {"Sat, 07 Mar 2026 16:60:09 GMT", std::nullopt},
        {"Sat, 07 Mar 2026 16:05:61 GMT", std::nullopt},
        {"Sat, 07 Mar 2026 16:05:60 GMT", std::nullopt},
        {"Sat, 31 Dec 2016 23:59:60 GMT", 1483228800},
        {"Sat, 31 Dec 2016 23:60:00 GMT", std::nullopt},
        {"Sat, 32 Mar 2026 16:05:09 GMT", std::nullopt},
        {"Sun, 29 Feb 2026 16:05:09 GMT", std::nullopt},
        // The day name must be the date's own.
        {"Sun, 07 Mar 2026 16:05:09 GMT", std::nullopt},
        {"Fri, 07 Mar 2026 16:05:09 GMT", std::nullopt},
        {"Sun, 08 Mar 2026 16:05:09 GMT", 1772985909},
    };
    for (const Case& c : cases) {
        auto t = WebRequestMonitor::ParseHttpDate(c.text);
        // Stopping on a mismatch here makes it sure that `c.seconds` holds a value whenever `t`
        // does below.
        ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text;
        if (t) EXPECT_EQ(t->time_since_epoch().count(), *c.seconds) << c.text;
    }
    EXPECT_EQ(WebRequestMonitor::FormatTimeText(sys_seconds{seconds{1772899509}}), "2026/3/7/4/5/9");
    // Midnight plus twelve hours is noon, which has to read 12 and not 0.
    EXPECT_EQ(WebRequestMonitor::FormatTimeText(sys_seconds{seconds{1772841600 + 12 * 3600}}), "2026/3/7/12/0/0");
}

}  // namespace
