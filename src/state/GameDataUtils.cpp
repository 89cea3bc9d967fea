// Fixed-point products, the ratio, the two money texts, text lookup and the reset of the holder.
#include "state/GameDataUtils.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::int64_t kTrillion = 1000000000000LL;  // above this the figures are cut down by 10^6
const BigInteger& Million() {
    static const BigInteger v = 1000000;
    return v;
}
const BigInteger& Thousand() {
    static const BigInteger v = 1000;
    return v;
}

constexpr std::string_view kOutOfRangeUnit = ">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!";

std::size_t UnitCount() {
    const auto& units = GameDataUtils::companyUnitLst;
    return units ? units->size() : 0;
}

// "1234" -> "1.234", then at most three trailing zeros and a trailing point go ("1.200" -> "1.2", "1.000" -> "1").
void InsertPointAndTrim(std::string& s) {
    s.insert(s.size() - 3, 1, '.');
    for (int i = 0; i < 3; ++i) {
        if (!s.empty() && s.back() == '0') s.pop_back();
    }
    if (!s.empty() && s.back() == '.') s.pop_back();
}

// Inserts up to `count` thousands separators, the first before the last three characters.
void InsertSeparators(std::string& s, int count) {
    std::size_t pos = s.size();
    for (int i = 0; i < count && pos > 3; ++i) {
        pos -= 3;
        s.insert(pos, 1, ',');
    }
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

std::string GameDataUtils::getUnitOnePointString(const BigInteger& bigNum, std::int32_t remainderCount) {
    if (bigNum.IsZero()) return "0";

    int shift = 0;
    BigInteger n = bigNum;
    while (n > kTrillion) {
        n /= Million();
        shift += 2;
    }

    str = n.ToString();
    const int length = static_cast<int>(str.size());
    const int rest = length % 3;
    const int groups = (length - rest) / 3;
    int unit = 0;
    if (length > 6) {
        // The leading group and the three digits after it.
        if (rest != 0) {
            str.resize(static_cast<std::size_t>(rest + 3));
            unit = groups - 1;
        } else {
            str.resize(6);
            unit = groups - 2;
        }
        InsertPointAndTrim(str);
    } else {
        if (length < 4) {
            str = "0";
        } else {
            InsertPointAndTrim(str);
        }
        unit = groups - 2;
    }
    if (unit < 0) unit = 0;
    const int index = unit + shift;

    if (static_cast<std::size_t>(index) >= UnitCount()) {
        engine::Log::Warning(kOutOfRangeUnit);
        return str;
    }

    const std::size_t point = str.find('.');
    if (point != std::string::npos) {
        if (index == 0) {
            str.resize(point);
        } else if (remainderCount != 0) {
            // A negative count keeps no digits after the point, like index 0.
            const std::size_t digits = remainderCount > 0 ? static_cast<std::size_t>(remainderCount) : 0;
            str.resize(digits == 0 ? point : std::min(str.size(), point + 1 + digits));
        }
    }
    tmpStr = str;
    tmpStr += (*companyUnitLst)[static_cast<std::size_t>(index)];
    return tmpStr;
}

std::string GameDataUtils::getUnitSpaceString(const BigInteger& bigNum, std::int32_t needUnitNum, bool /*isTest*/) {
    if (bigNum < 1000) return "0";

    // At least one group is always kept.
    const int keepGroups = std::max<std::int32_t>(needUnitNum, 1);

    str = (bigNum / Thousand()).ToString();
    const int length = static_cast<int>(str.size());
    const int groups = (length + 2) / 3;
    const int drop = groups - keepGroups;

    if (drop > 0 && static_cast<std::size_t>(drop) < UnitCount()) {
        str.resize(static_cast<std::size_t>(length - 3 * drop));
        InsertSeparators(str, keepGroups - 1);
        tmpStr = str;
        tmpStr += (*companyUnitLst)[static_cast<std::size_t>(drop)];
        return tmpStr;
    }
    if (length > 3) InsertSeparators(str, groups - 1);
    return str;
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
    maxCityName = "Map2";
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
    intshift = 1000;
    intshift_W = 1000000;
    str.clear();
    tmpStr.clear();
}
