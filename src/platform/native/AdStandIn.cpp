// Loads, countdowns and results of the desktop's advertisements.
#include "platform/native/AdStandIn.h"

#include <cmath>

#include "engine/Log.h"

namespace {

// Also the bounds check for the arrays indexed by kind, which hold three entries.
bool KnownKind(int adType) { return adType >= AdStandIn::kBanner && adType <= AdStandIn::kRewarded; }

}  // namespace

int AdStandIn::Playback::SecondsLeft() const {
    float left = duration - elapsed;
    // Rounds up, so 2.7 s left reads 3. The small slack absorbs float error: 3.00005 still reads
    // 3, not 4.
    return left <= 0.0f ? 0 : static_cast<int>(std::ceil(left - 1e-4f));
}

AdStandIn::AdStandIn(Timing timing, Events events) : timing_(timing), events_(std::move(events)) {}

void AdStandIn::Begin() {
    StartLoad(kInterstitial);
    StartLoad(kRewarded);
}

bool AdStandIn::Available(int adType) const {
    return KnownKind(adType) && available_[static_cast<std::size_t>(adType)];
}

// Needs a known kind, since it indexes unchecked. The loss of availability is not reported as an
// event.
void AdStandIn::StartLoad(int adType) {
    auto k = static_cast<std::size_t>(adType);
    available_[k] = false;
    loadLeft_[k] = timing_.loadSeconds;
}

void AdStandIn::Show(int adType, int adPlace) {
    if (adType == kBanner) {
        engine::Log::Info("no banners on the desktop");
        if (events_.availability) events_.availability(kBanner, false);
        return;
    }
    if (!KnownKind(adType)) {
        engine::Log::Warning("advertisement request of unknown kind " + std::to_string(adType) + " ignored");
        return;
    }
    auto k = static_cast<std::size_t>(adType);
    if (playing_ || !available_[k]) {
        // The game waits for the closing status: a request that cannot play ends at once.
        engine::Log::Warning(std::string("advertisement of kind ") + std::to_string(adType) +
                             (playing_ ? " asked for while another one plays" : " asked for before one was loaded"));
        // A load already under way keeps its remaining time; restarting it would let repeated
        // requests postpone the advertisement.
        if (!playing_ && loadLeft_[k] < 0.0f) StartLoad(adType);
        if (events_.closed) events_.closed(adType);
        return;
    }
    // The loaded advertisement is used up now, but its replacement starts loading only in Finish.
    available_[k] = false;
    Playback p;
    p.adType = adType;
    p.adPlace = adPlace;
    p.duration = adType == kRewarded ? timing_.rewardedSeconds : timing_.interstitialSeconds;
    playing_ = p;
}

void AdStandIn::Close() {
    if (!playing_) return;
    Finish();
}

void AdStandIn::Finish() {
    // Copied first, because the reset destroys the playback. The closing event comes last, so its
    // handler already finds nothing playing and the next load started.
    int adType = playing_->adType;
    playing_.reset();
    StartLoad(adType);
    if (events_.closed) events_.closed(adType);
}

void AdStandIn::Tick(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    for (int k = kInterstitial; k <= kRewarded; ++k) {
        float& left = loadLeft_[static_cast<std::size_t>(k)];
        if (left < 0.0f) continue;
        left -= seconds;
        if (left > 0.0f) continue;
        // Back to "not loading" before the event, so each load is announced once. A load time of 0
        // still passes through here on the next tick.
        left = -1.0f;
        available_[static_cast<std::size_t>(k)] = true;
        if (events_.availability) events_.availability(k, true);
    }
    if (!playing_) return;
    Playback& p = *playing_;
    // The countdown stands still in this phase; only the time since the reward runs, until the
    // video closes itself.
    if (p.earned) {
        p.sinceEarned += seconds;
        if (p.sinceEarned >= timing_.earnedCloseSeconds) Finish();
        return;
    }
    p.elapsed += seconds;
    // The slack spares an extra frame when summed steps end just short of the duration. Setting
    // elapsed to the duration then makes the bar exactly full.
    if (p.elapsed + 1e-4f < p.duration) return;
    p.elapsed = p.duration;
    if (p.adType == kRewarded) {
        p.earned = true;
        if (events_.rewarded) events_.rewarded(p.adType);
    } else {
        Finish();
    }
}
