// The statistics panel's rows and its close button.
#include "ui/panels/UIStatisticsPanel.h"

#include "core/GameController.h"
#include "engine/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/PanelPart.h"

namespace {

/// Seconds between two readings of the figures while the panel is open.
constexpr float kRefreshSeconds = 0.5f;

// Writes only a text that differs, so the repeated refresh leaves unchanged labels alone. A null
// text is skipped, which lets a row lack its label or value.
void Set(engine::Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

}  // namespace

// The order here must match kLabelKeys, since labels and values are paired by index alone: index 3
// puts planesBought beside "StatPlanesBought". A new figure needs its place in both lists and a
// larger kRows.
std::array<std::string, UIStatisticsPanel::kRows> UIStatisticsPanel::Values(const PlayerStatistics& s) {
    return {GameDataUtils::GetDurationStr(s.timePlayed),
            GameDataUtils::getUnitOnePointString(s.lifetimeEarnings, 1),
            GameDataUtils::GetUnitLanguageFormat("IncomePerSecond", GameDataUtils::getUnitOnePointString(s.bestIncome, 1)),
            std::to_string(s.planesBought),
            std::to_string(s.levelsReached),
            std::to_string(s.investmentsMade),
            std::to_string(s.videosWatched),
            std::to_string(s.monstersShotDown),
            std::to_string(s.superPlanesCaught),
            s.startDate};
}

void UIStatisticsPanel::Awake() {
    titleText = PanelPart<engine::Text>(*this, "Content/TitleText");
    closeButton = PanelPart<engine::Button>(*this, "Content/CloseButton");
    closeButtonAnimation = AnimationOf(closeButton);
    closeButtonText = PanelPart<engine::Text>(*this, "Content/CloseButton/Text");
    // Row names count from 0, so the ten rows are Row0 to Row9.
    for (std::size_t i = 0; i < kRows; ++i) {
        const std::string row = "Content/Rows/Row" + std::to_string(i);
        labelTexts[i] = PanelPart<engine::Text>(*this, row + "/Label");
        valueTexts[i] = PanelPart<engine::Text>(*this, row + "/Value");
    }
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
}

void UIStatisticsPanel::OnShow() {
    SetTexts();
    ShowValues();
}

void UIStatisticsPanel::Update() {
    // Unscaled time keeps the refresh at its pace when the game's time scale changes.
    sinceShown_ += engine::Time::unscaledDeltaTime();
    if (sinceShown_ < kRefreshSeconds) return;
    // The language may have changed under the panel too.
    SetTexts();
    ShowValues();
}

void UIStatisticsPanel::SetTexts() {
    Set(titleText, GameDataUtils::GetUnitLanguageStr("Statistics"));
    Set(closeButtonText, GameDataUtils::GetUnitLanguageStr("Close"));
    for (std::size_t i = 0; i < kRows; ++i) Set(labelTexts[i], GameDataUtils::GetUnitLanguageStr(kLabelKeys[i]));
}

void UIStatisticsPanel::ShowValues() {
    // Resetting here makes OnShow start a full interval as well. The overshoot is dropped: with
    // frames of 0.2 s the refresh comes after 0.6 s, and counting restarts from 0.
    sinceShown_ = 0.0f;
    const auto values = Values(GameDataUtils::_playerStats);
    for (std::size_t i = 0; i < kRows; ++i) Set(valueTexts[i], values[i]);
}

void UIStatisticsPanel::OnCloseButtonClick() {
    PlayPartAnimation(closeButtonAnimation);
    // Without a game controller the button animation is still requested, but the panel stays open.
    if (GameController* gc = GameController::_instance) gc->ClosePanel(this);
}
