// Network time: an HTTP GET of a web server's root address whose "date" header gives the universal
// time, handed to a callback as "yyyy/M/d/h/m/s" or as a time point. The transfer runs on a worker
// thread of the HTTP client; the routine and every callback run on the main thread.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Callback.h"
#include "engine/Component.h"
#include "engine/HttpClient.h"

namespace CommonWorkFlow {

class WebRequestMonitor : public engine::Component {
    ENGINE_COMPONENT("WebRequestMonitor")
public:
    using UtcTime = std::chrono::sys_seconds;
    /// The address used when neither the scene nor the command line sets one.
    static constexpr const char* kDefaultAddress = "https://www.google.com/";

    /// "address": the time server's address.
    void Configure(const engine::Settings& settings) override;

    /// The server time as "yyyy/M/d/h/m/s" (12-hour clock without a marker).
    void GetGMTUniversalTime(Callback<> startWebRequset, Callback<std::string> finishWebRequset, Callback<> Error);
    /// The server time as a universal time point.
    void GetGMTUniversalTime(Callback<> startWebRequset, Callback<UtcTime> finishWebRequset, Callback<> Error);

    /// Parses an HTTP date "EEE, d MMM yyyy HH:mm:ss GMT"; none when it is no such date, when the
    /// day name is not that date's, or when a field is out of range (second 60 only as the leap
    /// second after 23:59:59, read as the next day's 00:00:00).
    static std::optional<UtcTime> ParseHttpDate(std::string_view text);
    /// "yyyy/M/d/h/m/s" of a universal time.
    static std::string FormatTimeText(UtcTime time);

    /// The address the time requests use: the command line's, else the scene's, else the default.
    std::string TimeAddress() const;
    /// Set by --time-server; empty: the scene's address.
    static inline std::string addressOverride;

    std::string HttpAddressGoogle = kDefaultAddress;
    /// The request started last (each routine keeps and reads its own).
    std::shared_ptr<engine::HttpRequest> _webRequest;
    /// The last server time parsed.
    std::optional<UtcTime> dt;

private:
    using Completion = Callback<const engine::HttpRequest&>;
    void baseRequset(const std::string& http, Callback<> startWebRequset, Completion finishWebRequset, Callback<> Error);
    engine::Routine WebRequset(std::string http, Completion netCb, Callback<> netCbError);
    /// The completion of a time request: the parsed "date" header, or none (and nothing runs).
    std::optional<UtcTime> ServerTime(const engine::HttpRequest& request);
};

}  // namespace CommonWorkFlow
