// Analytics client A on the desktop: its events as lines of the analytics record.
#include "platform/AnalyticsClientA.h"

#include "platform/AnalyticsLog.h"

void AnalyticsClientA::Start(const std::string& appKey, const std::string& channel) {
    started_ = true;
    AnalyticsLog::Write("A", "start", {{"appKey", appKey}, {"channel", channel}});
}

void AnalyticsClientA::StartLevel(const std::string& levelName) {
    if (started_) AnalyticsLog::Write("A", "levelStart", {{"level", levelName}});
}

void AnalyticsClientA::FinishLevel(const std::string& levelName) {
    if (started_) AnalyticsLog::Write("A", "levelFinish", {{"level", levelName}});
}
