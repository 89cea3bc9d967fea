// Appending analytics lines, cutting the record at its size.
#include "platform/AnalyticsLog.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/LogFileSink.h"

// Appends each analytics event as one JSON line to a file in the persistent data folder. Write
// stamps the line with the engine clock's time and, before opening the file, hands it to
// KeepPrevious if the line would push it past maxBytes.
std::string AnalyticsLog::FilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
}

std::string AnalyticsLog::Timestamp() {
    using namespace std::chrono;
    const int64_t ms = engine::Clock::Current().NowMilliseconds();
    // Rounding down to the day keeps inDay non-negative even before 1970. For ms = 90061001 the
    // day is 1970-01-02 and inDay 3661001, printed as 01:01:01.001.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds{ms}));
    const year_month_day date{day};
    const int64_t inDay = ms - duration_cast<milliseconds>(day.time_since_epoch()).count();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(inDay / 3600000),
                  static_cast<int>(inDay / 60000 % 60), static_cast<int>(inDay / 1000 % 60), static_cast<int>(inDay % 1000));
    return text;
}

void AnalyticsLog::Write(const char* client, const char* event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line{{"time", Timestamp()}, {"client", client}, {"event", event}};
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside values are escaped, so
    // an event stays on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const std::string path = FilePath();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and is simply created below.
    if (!ec && size > 0 && size + text.size() > maxBytes) engine::LogFileSink::KeepPrevious(path);
    std::ofstream out(path, std::ios::app);
    if (out) out << text;
    if (!out) {
        // Reported once per run, so a lasting failure doesn't flood the log.
        static bool told = false;
        if (!told) engine::Log::Error("cannot write the analytics record " + FilePath());
        told = true;
    }
}
