// The time request, its routine and the HTTP date.
#include "platform/WebRequestMonitor.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "engine/Log.h"

namespace CommonWorkFlow {

namespace {

// Fetches the current time from a web server's reply and hands it to a callback. Each
// GetGMTUniversalTime overload wraps the caller's callback in a completion and passes it to
// baseRequset, which runs the start callback, checks reachability and starts the WebRequset
// routine. That routine polls once per frame until the transfer is done, then runs either the
// error callback or the completion. The completion goes through ServerTime, which parses the
// header with ParseHttpDate and stores the result in dt. A reply without a usable date runs
// neither the finish nor the error callback.
constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// Reads 1..maxDigits digits at `at`; none when there is no digit.
std::optional<int> Digits(std::string_view s, std::size_t& at, std::size_t minDigits, std::size_t maxDigits) {
    // Reading stops at maxDigits, so a surplus digit stays in the text and fails the caller's next
    // Literal. The callers ask for four digits at most, which keeps v far from overflow.
    std::size_t n = 0;
    int v = 0;
    while (at < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[at]))) {
        v = v * 10 + (s[at] - '0');
        ++at;
        ++n;
    }
    if (n < minDigits) return std::nullopt;
    return v;
}

// Moves `at` only on a match, so a caller can try one name after another at the same position.
// `at` never passes the end of the text, which substr needs in order not to throw.
bool Literal(std::string_view s, std::size_t& at, std::string_view lit) {
    if (s.substr(at, lit.size()) != lit) return false;
    at += lit.size();
    return true;
}

}  // namespace

// A missing, non-string or empty "address" leaves the current address in place.
void WebRequestMonitor::Configure(const engine::Settings& settings) {
    if (auto it = settings.find("address"); it != settings.end() && it->is_string() && !it->get<std::string>().empty())
        HttpAddressGoogle = it->get<std::string>();
}

std::string WebRequestMonitor::TimeAddress() const { return addressOverride.empty() ? HttpAddressGoogle : addressOverride; }

// One cursor walks the text from left to right, and the first field that does not fit ends the
// parse. "Thu, 1 Jan 1970 00:00:00 GMT" gives time point 0.
std::optional<WebRequestMonitor::UtcTime> WebRequestMonitor::ParseHttpDate(std::string_view s) {
    std::size_t at = 0;
    std::optional<unsigned> dayName;  // 0 Sunday, as the calendar counts
    // The table starts at Monday but the calendar counts from Sunday = 0, hence the shift: "Thu"
    // is index 3 and becomes 4, "Sun" is index 6 and becomes 0.
    for (unsigned d = 0; d < kDays.size() && !dayName; ++d)
        if (Literal(s, at, kDays[d])) dayName = (d + 1) % 7;
    if (!dayName || !Literal(s, at, ", ")) return std::nullopt;
    const auto day = Digits(s, at, 1, 2);
    if (!day || !Literal(s, at, " ")) return std::nullopt;
    unsigned month = 0;
    for (unsigned m = 0; m < kMonths.size() && month == 0; ++m)
        if (Literal(s, at, kMonths[m])) month = m + 1;
    if (month == 0 || !Literal(s, at, " ")) return std::nullopt;
    const auto year = Digits(s, at, 4, 4);
    if (!year || !Literal(s, at, " ")) return std::nullopt;
    const auto hour = Digits(s, at, 2, 2);
    if (!hour || !Literal(s, at, ":")) return std::nullopt;
    const auto minute = Digits(s, at, 2, 2);
    if (!minute || !Literal(s, at, ":")) return std::nullopt;
    const auto second = Digits(s, at, 2, 2);
    // The cursor must stand at the end of the text, so anything after " GMT" rejects the date.
    if (!second || !Literal(s, at, " GMT") || at != s.size()) return std::nullopt;
    // Second 60 is a leap second, inserted only after 23:59:59; it is read as the next day's first
    // second, where the clock stands once it has passed.
    const bool leapSecond = *second == 60 && *hour == 23 && *minute == 59;
    if (*hour > 23 || *minute > 59 || (*second > 59 && !leapSecond)) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{month}, std::chrono::day{static_cast<unsigned>(*day)}};
    // Must come before the conversion to days: 30 Feb would otherwise turn silently into a day in
    // March.
    if (!date.ok()) return std::nullopt;
    // A day name that is not the date's own marks a garbled header: no time is taken from it.
    if (weekday{sys_days(date)}.c_encoding() != *dayName) return std::nullopt;
    // The plain sum also handles the leap second: 23:59:60 is 82800 + 3540 + 60 = 86400 seconds,
    // which is 00:00:00 of the next day.
    return sys_days(date) + hours{*hour} + minutes{*minute} + seconds{*second};
}

std::string WebRequestMonitor::FormatTimeText(UtcTime time) {
    using namespace std::chrono;
    // floor rather than a truncating cast, so a time before 1970 still falls on its own day.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    // Hours 0 and 12 both print as 12, and 15 prints as 3: 15:04:09 on 5 March 2024 becomes
    // "2024/3/5/3/4/9", without leading zeros.
    int hour12 = static_cast<int>(clock.hours().count()) % 12;
    if (hour12 == 0) hour12 = 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%u/%u/%d/%d/%d", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), hour12, static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

void WebRequestMonitor::GetGMTUniversalTime(Callback<> start, Callback<std::string> finish, Callback<> error) {
    // Without a finish callback the completion stays empty; the request still runs, but its header
    // is not read and dt does not change.
    Completion completion;
    if (finish)
        completion = [this, finish](const engine::HttpRequest& request) {
            if (auto time = ServerTime(request)) finish(FormatTimeText(*time));
        };
    baseRequset(TimeAddress(), std::move(start), std::move(completion), std::move(error));
}

void WebRequestMonitor::GetGMTUniversalTime(Callback<> start, Callback<UtcTime> finish, Callback<> error) {
    Completion completion;
    if (finish)
        completion = [this, finish](const engine::HttpRequest& request) {
            if (auto time = ServerTime(request)) finish(*time);
        };
    baseRequset(TimeAddress(), std::move(start), std::move(completion), std::move(error));
}

std::optional<WebRequestMonitor::UtcTime> WebRequestMonitor::ServerTime(const engine::HttpRequest& request) {
    const std::string header = request.GetResponseHeader("date");
    // A missing header ends quietly, a malformed one is logged; in both cases dt keeps the last
    // good time.
    if (header.empty()) return std::nullopt;
    std::optional<UtcTime> time = ParseHttpDate(header);
    if (!time) {
        engine::Log::Error("the server's date \"" + header + "\" is no HTTP date");
        return std::nullopt;
    }
    dt = time;
    return time;
}

void WebRequestMonitor::baseRequset(const std::string& http, Callback<> start, Completion finish, Callback<> error) {
    // Runs before the reachability check, so a caller sees start before error even when no request
    // is made.
    if (start) start();
    if (!engine::HttpClient::Current().Reachable(http)) {
        if (error) error();
        engine::Log::Error("该设备无网络连接");
        return;
    }
    StartCoroutine(WebRequset(http, std::move(finish), std::move(error)));
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference to the temporary from TimeAddress() would dangle after the first wait.
engine::Routine WebRequestMonitor::WebRequset(std::string http, Completion netCb, Callback<> netCbError) {
    // The routine reads its own request: a second request started meanwhile takes the slot, not this result.
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Current().Get(http);
    _webRequest = request;
    while (!request->isDone()) co_await engine::NextFrame{};
    if (request->isNetworkError()) {
        if (netCbError) netCbError();
        engine::Log::Error("----------- 请求出错网络超时 系统错误 ---------------");
    } else if (netCb) {
        netCb(*request);
    }
}

}  // namespace CommonWorkFlow
