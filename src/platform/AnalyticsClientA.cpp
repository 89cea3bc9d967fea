// Placeholder of analytics client A until the desktop native layer records its reports.
#include "platform/AnalyticsClientA.h"

#include "engine/Log.h"

void AnalyticsClientA::StartLevel(const std::string& levelName) {
    engine::Log::Debug("waiting for its subsystem: analytics client A level start " + levelName);
}

void AnalyticsClientA::FinishLevel(const std::string& levelName) {
    engine::Log::Debug("waiting for its subsystem: analytics client A level finish " + levelName);
}
