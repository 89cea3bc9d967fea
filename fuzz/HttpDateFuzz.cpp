// The network time's "date" header on any text: parsing never crashes, and a date it takes is a
// real moment that, written back as an HTTP date, reads as the same moment.
#include <array>
#include <chrono>
#include <cstdio>

#include "FuzzHarness.h"
#include "platform/WebRequestMonitor.h"

namespace {

using CommonWorkFlow::WebRequestMonitor;

/// The moment as "EEE, dd MMM yyyy HH:mm:ss GMT".
std::string HttpDate(WebRequestMonitor::UtcTime time) {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[weekday{day}.c_encoding()],
                  static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzzing::Text(data, size);
    const auto time = WebRequestMonitor::ParseHttpDate(text);
    if (!time) return 0;
    using namespace std::chrono;
    const year_month_day date{floor<days>(*time)};
    // A leap second reads as the next day's first second, so year 9999's last one lies in year 10000.
    if (static_cast<int>(date.year()) < 0 || static_cast<int>(date.year()) > 10000) fuzzing::Fail("a year out of range from " + text);
    (void)WebRequestMonitor::FormatTimeText(*time);
    if (static_cast<int>(date.year()) > 9999) return 0;
    const std::string again = HttpDate(*time);
    if (WebRequestMonitor::ParseHttpDate(again) != time) fuzzing::Fail("\"" + text + "\" read, written as \"" + again + "\", reads otherwise");
    return 0;
}
