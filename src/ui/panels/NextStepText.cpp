// The next-step lines of the Profit, Speed and Stations buttons.
#include "ui/panels/NextStepText.h"

#include <cmath>

#include "state/GameDataUtils.h"
#include "world/PlaneItem.h"

namespace {

/// Airline steps built at one tower: step L builds at tower L / 7.
constexpr int kStepsPerTower = 7;

// Looks `key` up as a format and puts the already formatted `value` into it, so callers turn their
// numbers into text first.
std::string Next(std::string_view key, const std::string& value) { return GameDataUtils::GetUnitLanguageFormat(key, value); }

}  // namespace

// Works in whole hundredths, so no floating-point error reaches the text. Doubling both sides
// before the division rounds halves up for a non-negative `num`: 4 / 3 gives (800 + 3) / 6 = 133,
// hence "1.33".
std::string NextStepText::Factor(std::int64_t num, std::int64_t den) {
    if (den <= 0) return "";
    const std::int64_t hundredths = (num * 200 + den) / (2 * den);
    std::string text = std::to_string(hundredths / 100);
    const std::int64_t cents = hundredths % 100;
    if (cents == 0) return text;
    text += '.';
    // The tens digit is written even when it is 0, so 105 hundredths read "1.05" and not "1.5"; a
    // zero in the last place is dropped, so 120 read "1.2".
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10) text += static_cast<char>('0' + cents % 10);
    return text;
}

std::optional<std::string> NextStepText::ProfitFactor(const GameCityData& city) {
    const int level = city.currentProfitLevel;
    if (level >= GameDataUtils::maxBottomProfitButtonLevel) return std::nullopt;
    const auto now = PlaneItem::ProfitMultiplier(city.currentCityIndex, level);
    const auto next = PlaneItem::ProfitMultiplier(city.currentCityIndex, level + 1);
    // A multiplier of zero or less has no meaningful ratio; rejecting it here also keeps the
    // divisor passed to Factor positive.
    if (!now || !next || *now <= 0) return std::nullopt;
    return Factor(*next, *now);
}

std::optional<int> NextStepText::SpeedShare(const GameCityData& city) {
    const int level = city.currentSpeedLevel;
    if (level >= GameDataUtils::maxBottomSpeedButtonLevel) return std::nullopt;
    const float base = GameDataUtils::planeBaseSpeed;
    if (base <= 0.0f) return std::nullopt;
    return static_cast<int>(std::lround(PlaneItem::LevelSpeed(base, level + 1) / base * 100.0f));
}

// Adds up the rows that match both city and level. Tower lists of 2 and 1 lines plus a null one
// count 3; an unset table counts 0.
int NextStepText::LinesAt(const std::string& city, int level) {
    int lines = 0;
    if (const auto& rows = GameDataUtils::_deblockPlaneOriginTrailData)
        for (const DeblockPlaneTrailData& row : *rows) {
            if (row.Map != city || row.StationLv != level || !row.LineList) continue;
            for (const auto& tower : *row.LineList) lines += tower ? static_cast<int>(tower->size()) : 0;
        }
    return lines;
}

NextStepText::Build NextStepText::StationsStep(const GameCityData& city) {
    const int level = city.currentStationLevel;
    // Checked before the tower rule, so a last level that is a multiple of 7 still reports None.
    if (level >= GameDataUtils::maxBottomAirlineButtonLevel) return Build::None;
    // The step from level L builds station L: the first one at a tower opens that tower's lines.
    if (level % kStepsPerTower == 0) return Build::Tower;
    // Away from a tower's first step, the step counts as a line only if the next level has more
    // lines open than this one.
    return LinesAt(city.currentCity, level + 1) > LinesAt(city.currentCity, level) ? Build::Line : Build::Station;
}

std::string NextStepText::Profit(const GameCityData& city) {
    const auto factor = ProfitFactor(city);
    return factor ? Next("NextProfit", *factor) : std::string();
}

std::string NextStepText::Speed(const GameCityData& city) {
    const auto share = SpeedShare(city);
    return share ? Next("NextSpeed", std::to_string(*share)) : std::string();
}

std::string NextStepText::Stations(const GameCityData& city) {
    switch (StationsStep(city)) {
        case Build::Line: return GameDataUtils::GetUnitLanguageStr("NextLine");
        case Build::Station: return GameDataUtils::GetUnitLanguageStr("NextStation");
        // Integer division gives the tower's number counted from 1: level 0 names tower 1, level 7
        // tower 2, level 14 tower 3.
        case Build::Tower: return Next("NextTower", std::to_string(city.currentStationLevel / kStepsPerTower + 1));
        case Build::None: break;
    }
    return "";
}
