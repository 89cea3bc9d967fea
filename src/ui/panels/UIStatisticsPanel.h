// The statistics panel, opened from the settings: the player's lifetime figures, one a row, kept
// up to date while it is open.
#pragma once

#include <array>
#include <string>

#include "state/PlayerStatistics.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class Text;
}  // namespace engine

class UIStatisticsPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIStatisticsPanel")
public:
    static constexpr std::size_t kRows = 10;
    /// Text keys of the rows' labels, in row order.
    static constexpr std::array<const char*, kRows> kLabelKeys{
        "StatTimePlayed", "StatLifetimeEarnings", "StatBestIncome", "StatPlanesBought", "StatLevelsReached",
        "StatInvestments", "StatVideos",           "StatMonsters",   "StatSuperPlanes",  "StatStarted"};

    engine::Text* titleText = nullptr;                ///< "Content/TitleText"
    engine::Button* closeButton = nullptr;            ///< "Content/CloseButton"
    engine::Animation* closeButtonAnimation = nullptr;
    engine::Text* closeButtonText = nullptr;
    std::array<engine::Text*, kRows> labelTexts{};    ///< "Content/Rows/Row<i>/Label"
    std::array<engine::Text*, kRows> valueTexts{};    ///< "Content/Rows/Row<i>/Value"

    void OnShow();
    void OnCloseButtonClick();
    void Awake() override;
    /// The figures move while the game plays on: they are read again twice a second.
    void Update() override;

    /// The rows' values of `stats`, in row order, in the current language.
    static std::array<std::string, kRows> Values(const PlayerStatistics& stats);

private:
    void SetTexts();
    void ShowValues();
    float sinceShown_ = 0.0f;  ///< seconds since the values were last read
};
