// The offline panel: what the planes earned while the player was away, paid plain or three times after a video.
#pragma once

#include "ui/panels/RewardPanelBase.h"

class UIOffLinePanel : public RewardPanelBase {
    ENGINE_COMPONENT("UIOffLinePanel")
public:
    engine::Text* awayText = nullptr;  ///< "Content/AwayText": how long the player was away, and that at most five minutes count

    void OnShow(const BigInteger& award);
    /// The award shown and kept for payment, without the appearance event (the panel is up already).
    void ShowAward(const BigInteger& award);
    /// The video reward: three times the award as money and experience, then the close.
    void OfflineReward();

    void Awake() override;

    /// Preference holding an award offered but not yet paid, so that quitting with the panel open
    /// offers it again at the next start.
    static constexpr const char* kPendingKey = "OffLineAwardPending";
    /// The pending award (0 when none or unreadable).
    static BigInteger PendingAward();
    /// Keeps `award` as offered and not yet paid.
    static void KeepPendingAward(const BigInteger& award);
    static void ClearPendingAward();

private:
    void OnCloseClick();
    void OnAdsClick();
};
