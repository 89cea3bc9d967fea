// Analytics client B on the desktop: its events as lines of the analytics record.
#include "platform/AnalyticsClientB.h"

#include "engine/Log.h"
#include "platform/AnalyticsLog.h"

// Gates client B's records behind Initialize: design events before it are dropped, while a custom
// dimension is held and written right after the initialize line. The state is static, so Reset
// clears it for the whole program.
void AnalyticsClientB::Start() { started_ = true; }

void AnalyticsClientB::Initialize(const std::string& gameKey, const std::string& secretKey) {
    // A missing Start only draws this warning; initialising goes on.
    if (!started_) engine::Log::Warning("analytics client B initialised before the loading started it");
    initialized_ = true;
    AnalyticsLog::Write("B", "initialize", {{"gameKey", gameKey}, {"secretKeyGiven", !secretKey.empty()}});
    if (!dimension01_.empty()) AnalyticsLog::Write("B", "customDimension01", {{"value", dimension01_}});
}

void AnalyticsClientB::SetCustomDimension01(const std::string& value) {
    // Stored even after initialising, so a repeated Initialize records the latest value.
    dimension01_ = value;
    if (initialized_) AnalyticsLog::Write("B", "customDimension01", {{"value", value}});
}

void AnalyticsClientB::NewDesignEvent(const std::string& eventId) {
    if (initialized_) AnalyticsLog::Write("B", "designEvent", {{"eventId", eventId}});
}

void AnalyticsClientB::Reset() {
    started_ = false;
    initialized_ = false;
    dimension01_.clear();
}
