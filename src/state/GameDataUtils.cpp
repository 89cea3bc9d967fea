// Fixed-point products, the ratio, the two money texts, text lookup and the reset of the holder.
#include "state/GameDataUtils.h"

#include "engine/Log.h"
#include "state/DecimalDigits.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::int64_t kTrillion = 1000000000000LL;  // above this the figures are cut down by 10^6
const BigInteger& Million() {
    static const BigInteger v = 1000000;
    return v;
}

constexpr std::string_view kOutOfRangeUnit = ">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!";

std::size_t UnitCount() {
    const auto& units = GameDataUtils::companyUnitLst;
    return units ? units->size() : 0;
}

// The short form of a text of `length` characters whose first characters (up to six) are `head`: the
// leading group and three digits after a point, trailing zeros trimmed, and the unit position.
struct ShortText {
    std::string_view whole;     ///< integer part
    std::string_view fraction;  ///< digits after the point, trailing zeros gone; empty: no point
    int unit = 0;
};

ShortText CutShort(std::string_view head, int length) {
    const int rest = length % 3;
    const int groups = (length - rest) / 3;
    ShortText t;
    t.unit = std::max(length > 6 && rest != 0 ? groups - 1 : groups - 2, 0);
    if (length < 4) {
        t.whole = "0";
        return t;
    }
    const std::string_view body = length > 6 ? head.substr(0, static_cast<std::size_t>(rest != 0 ? rest + 3 : 6)) : head;
    t.whole = body.substr(0, body.size() - 3);
    t.fraction = body.substr(body.size() - 3);
    while (!t.fraction.empty() && t.fraction.back() == '0') t.fraction.remove_suffix(1);
    return t;
}

// Amounts in play are never negative; such a text is never cut down and keeps the rules of the rest.
std::string NegativeOnePointString(const BigInteger& bigNum, std::int32_t remainderCount) {
    const std::string digits = bigNum.ToString();
    const int length = static_cast<int>(digits.size());
    const ShortText t = CutShort(std::string_view(digits).substr(0, 6), length);
    const std::size_t index = static_cast<std::size_t>(t.unit);
    std::string out(t.whole);
    std::string_view fraction = t.fraction;
    if (index >= UnitCount()) {
        engine::Log::Warning(kOutOfRangeUnit);
    } else if (index == 0) {
        fraction = {};
    } else if (remainderCount != 0) {
        // A negative count keeps no digits after the point, like index 0.
        fraction = fraction.substr(0, static_cast<std::size_t>(std::max<std::int32_t>(remainderCount, 0)));
    }
    if (!fraction.empty()) out.append(".").append(fraction);
    if (index < UnitCount()) out += (*GameDataUtils::companyUnitLst)[index];
    return out;
}

}  // namespace

BigInteger GameDataUtils::MultiplyBigInteger(const BigInteger& _integer0, const BigInteger& _integer1) {
    return _integer0 * _integer1 / intshift;
}

BigInteger GameDataUtils::MultiplyBigInteger_W(const BigInteger& _integer0, const BigInteger& _integer1) {
    return _integer0 * _integer1 / intshift_W;
}

float GameDataUtils::DivideBigInteger(const BigInteger& num1, const BigInteger& num2) {
    if (num2.IsZero()) return 0.0f;
    BigInteger a = num1;
    BigInteger b = num2;
    while (a > kTrillion || b > kTrillion) {
        a /= Million();
        b /= Million();
    }
    // A divisor far smaller than the dividend can vanish in the scaling; the plain conversion then still
    // gives the ratio instead of an infinity.
    if (b.IsZero()) return num1.ToFloat() / num2.ToFloat();
    return a.ToFloat() / b.ToFloat();
}

// The short form keeps at most six leading characters. Cutting the amount down by 10^6 while it
// exceeds 10^12 drops whole pairs of groups, which moves the unit by exactly the groups dropped, so the
// text depends only on the digit count and the first six digits.
std::string GameDataUtils::getUnitOnePointString(const BigInteger& bigNum, std::int32_t remainderCount) {
    const int sign = bigNum.Sign();
    if (sign == 0) return "0";
    if (sign < 0) return NegativeOnePointString(bigNum, remainderCount);

    int length = 0;
    const std::uint64_t six = decimal::LeadingSix(bigNum, length);
    const int rest = length % 3;
    const int groups = length / 3;
    const std::size_t index = static_cast<std::size_t>(std::max(length > 6 && rest != 0 ? groups - 1 : groups - 2, 0));
    // The integer part (one to three digits) and the three digits after the point.
    std::uint32_t whole = 0, fraction = 0;
    if (length > 6) {
        const std::uint32_t body = static_cast<std::uint32_t>(rest == 1 ? six / 100 : rest == 2 ? six / 10 : six);
        whole = body / 1000;
        fraction = body % 1000;
    } else if (length > 3) {
        whole = static_cast<std::uint32_t>(six) / 1000;
        fraction = static_cast<std::uint32_t>(six) % 1000;
    }
    // Trailing zeros of the fraction go, then the count asked for is kept.
    int shown = fraction == 0 ? 0 : fraction % 100 == 0 ? 1 : fraction % 10 == 0 ? 2 : 3;
    const bool known = index < UnitCount();
    if (!known) {
        engine::Log::Warning(kOutOfRangeUnit);
    } else if (index == 0 || remainderCount < 0) {
        shown = 0;
    } else if (remainderCount != 0) {
        shown = std::min(shown, remainderCount);
    }

    // At most six digits, a point and the unit: built in place, then copied once into the result.
    char text[24];
    char* p = text;
    if (whole >= 100) *p++ = static_cast<char>('0' + whole / 100);
    if (whole >= 10) *p++ = static_cast<char>('0' + whole / 10 % 10);
    *p++ = static_cast<char>('0' + whole % 10);
    if (shown > 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + fraction / 100);
        if (shown > 1) *p++ = static_cast<char>('0' + fraction / 10 % 10);
        if (shown > 2) *p++ = static_cast<char>('0' + fraction % 10);
    }
    std::size_t size = static_cast<std::size_t>(p - text);
    if (!known) return std::string(text, size);
    const std::string& unit = (*companyUnitLst)[index];
    if (unit.size() <= sizeof text - size) {
        // The units are a character or two: a plain loop beats a call to the library's copy.
        for (const char c : unit) text[size++] = c;
        return std::string(text, size);
    }
    std::string out;
    out.reserve(size + unit.size());
    out.append(text, size).append(unit);
    return out;
}

std::string GameDataUtils::getUnitSpaceString(const BigInteger& bigNum, std::int32_t needUnitNum, bool /*isTest*/) {
    if (bigNum < 1000) return "0";

    // At least one group is always kept.
    const int keepGroups = std::max<std::int32_t>(needUnitNum, 1);

    // The figure counts in thousands: `length` digits in `groups` groups of three; the suffixed form
    // drops the last `drop` groups.
    char buffer[20];
    int digits = 0;
    int drop = 0;
    bool suffixed = false;
    const std::string_view shown = decimal::Leading(bigNum, buffer, digits, [&](int total) {
        const int length = total - 3;
        drop = (length + 2) / 3 - keepGroups;
        suffixed = drop > 0 && static_cast<std::size_t>(drop) < UnitCount();
        return length - (suffixed ? 3 * drop : 0);
    });

    std::string out;
    if (static_cast<int>(shown.size()) == digits - 3 - (suffixed ? 3 * drop : 0)) {
        decimal::AppendGrouped(out, shown);
    } else {
        // More digits than 64 bits hold: only a long group count or a short unit list gets here.
        const int dropped = 3 + (suffixed ? 3 * drop : 0);
        decimal::AppendGrouped(out, (bigNum / BigInteger::Pow10(static_cast<unsigned>(dropped))).ToString());
    }
    if (suffixed) out += (*companyUnitLst)[static_cast<std::size_t>(drop)];
    return out;
}

std::string GameDataUtils::GroupedMoneyText(const BigInteger& bigNum, std::int32_t needUnitNum) {
    std::string out = getUnitSpaceString(bigNum, needUnitNum);
    const bool suffixed = !out.empty() && (out.back() < '0' || out.back() > '9');
    if (!suffixed && companyUnitLst && !companyUnitLst->empty()) out += companyUnitLst->front();
    return out;
}

std::string GameDataUtils::GetUnitLanguageStr(std::string_view key) {
    if (const auto& texts = _languageInfor.UnitStr) {
        if (auto it = texts->find(key); it != texts->end()) return it->second;
    }
    std::string line = "key 没有找到  ------------------------- ";
    line += key;
    engine::Log::Error(line);
    return std::string(key);
}

std::string GameDataUtils::GetUnitLanguageFormat(std::string_view key, std::string_view value) {
    std::string text = GetUnitLanguageStr(key);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string GameDataUtils::GetDurationStr(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const auto unit = [](std::string_view key, std::int64_t v, bool twoDigits) {
        return GetUnitLanguageFormat(key, (twoDigits && v < 10 ? "0" : "") + std::to_string(v));
    };
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
    if (days > 0) return unit("DurationDays", days, false) + " " + unit("DurationHours", hours, false);
    if (hours > 0) return unit("DurationHours", hours, false) + " " + unit("DurationMinutes", minutes, true);
    if (minutes > 0) return unit("DurationMinutes", minutes, false) + " " + unit("DurationSeconds", secs, true);
    return unit("DurationSeconds", secs, false);
}

void GameDataUtils::ResetToInitialValues() {
    timeD_value = 0;
    CurrentLanguage = "EN";
    _languageInfor = LanguageInfor{};
    isInUIEvaluatePanel = false;
    isEvaluate = false;
    evaluatePlaneShowCount = 0;
    isFirstRegister = false;
    isNewRegisterByBirthData = false;
    companyUnitLst = MakeSharedList<std::string>();
    StatisticsDatas = MakeSharedDict<std::string, StatisticsData>();
    _EvaluateUrl = "https://play.google.com/store/apps/details?id=com.airport.tycoon";
    _GameEndUrl = "https://play.google.com/store/apps/dev?id=airport.tycoon.games";
    _userData = UserCurrentData{};
    _playerStats = PlayerStatistics{};
    _gameCityDataList = nullptr;
    _gameBottomOriginCityDataList = nullptr;
    _planeIncreaseOriginData = nullptr;
    _planeItemProfitOriginData = nullptr;
    _userLevelUpOriginData = nullptr;
    _cityNameDataList = nullptr;
    _planePathVec2 = nullptr;
    _mapAbdStationOriginData = nullptr;
    _deblockPlaneOriginTrailData = nullptr;
    _stationPositionDic = nullptr;
    _monsterPositionDic = nullptr;
    profitMultiList = nullptr;
    _investTimeLifeEarnDataList = nullptr;
    _currentGameCityData = GameCityData{};
    _currentLevelUpData = UserLevelUpData{};
    _currentplaneIncreaseData = nullptr;
    _currentDeblockAirlineData = nullptr;
    soundCount = 0;
    cashSoundVolumn = 0.6f;
    maxBottomProfitButtonLevel = 20;
    maxBottomSpeedButtonLevel = 20;
    maxBottomAirlineButtonLevel = 21;
    maxCityName = "Map6";
    maxStationCount = 3;
    poolManagerType = {"PlaneItem", "StationItem", "PlaneTrail", "StationMoneyText", "SuperPlane",
                       "MoneyEffect", "MoneySpecialEffect", "MonsterItem", "MissileItem"};
    pathRate = 0.2f;
    stationScale = {0.7f, 0.7f};
    stationMoneyScale = {0.15f, 0.15f};
    superPlaneScale = {0.7f, 0.7f};
    planeScale = {1.0f, 1.0f};
    trailMaxTime = 0.3f;
    trailBaseTime = 2.0f;
    trailBaseTimeInThreeCity = 2.5f;
    planeBaseSpeed = 0.01f;
    planePlusSpeed = 0.1f;
    planePlusSpeedForSpecial = 0.12f;
    isInUIMain = true;
    doubleBuff_All = BuffData{};
    doubleBuffPlusCount = 0;
    speedBuff_All = BuffData{};
    specialBuff_All = BuffData{};
    doubleVideoPause = 0;
    offerVideoPause = 0;
    intshift = 1000;
    intshift_W = 1000000;
    str.clear();
    tmpStr.clear();
}
