// The desktop's advertisements: rewarded videos and interstitials that "load" for a moment and then
// play as a countdown the player can wait out or close. It only keeps the state and says what
// happened; the native layer turns that into "receivedAdMsg" texts and draws the overlay.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

class AdStandIn {
public:
    static constexpr int kBanner = 0, kInterstitial = 1, kRewarded = 2;

    struct Timing {
        float loadSeconds = 1.5f;          ///< from a request (or the start) until a kind is available again
        float rewardedSeconds = 5.0f;      ///< countdown of a rewarded video
        float interstitialSeconds = 3.0f;  ///< countdown of a full-screen advertisement
        float earnedCloseSeconds = 1.0f;   ///< a finished video stays on screen this long ("reward earned")
    };

    /// What the layer answers: availability (hasAd), reward, closing status.
    struct Events {
        std::function<void(int adType, bool hasAd)> availability;
        std::function<void(int adType)> rewarded;
        std::function<void(int adType)> closed;
    };

    /// The video on screen.
    struct Playback {
        int adType = kRewarded;
        int adPlace = 0;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool earned = false;        ///< the countdown ran out and the reward was sent
        float sinceEarned = 0.0f;
        /// Whole seconds left on the countdown (0 once it ran out).
        int SecondsLeft() const;
    };

    AdStandIn(Timing timing, Events events);

    /// Starts loading interstitials and rewarded videos (banners do not exist on the desktop).
    void Begin();
    /// A request for `adType` at `adPlace` ("cc"). A kind that is not loaded, or a request while
    /// another video plays, closes at once without a reward.
    void Show(int adType, int adPlace);
    /// The player closed the video: before the countdown ran out, no reward.
    void Close();
    /// Advances the loads and the countdown by `seconds`.
    void Tick(float seconds);

    const std::optional<Playback>& playing() const { return playing_; }
    bool Available(int adType) const;
    const Timing& timing() const { return timing_; }

private:
    void StartLoad(int adType);
    void Finish();

    Timing timing_;
    Events events_;
    std::array<bool, 3> available_{};
    std::array<float, 3> loadLeft_{-1.0f, -1.0f, -1.0f};  ///< < 0: not loading
    std::optional<Playback> playing_;
};
