// Start-up of the bridge, its configuration parameters, the requests and the advertisement state.
#include "platform/SDKSupervisor.h"

#include <cctype>
#include <chrono>
#include <cstdio>

#include "core/TimeHelper.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/AnalyticsClientA.h"
#include "state/GameDataUtils.h"
#include "platform/AnalyticsClientB.h"
#include "platform/AndroidSDKMsgHandler.h"
#include "platform/NativeBridge.h"
#include "platform/NativeParams.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

namespace CommonWorkFlow::SDKManager {

namespace {

constexpr const char* kTestMark = "   ----------测试数据-------------";

/// Local seconds now (universal seconds plus the zone offset).
int64_t LocalSecondsNow() {
    const engine::Clock& clock = engine::Clock::Current();
    return clock.NowSeconds() + clock.UtcOffsetSeconds();
}

/// Local midnight of a "yyyyMMdd" text as local seconds; none when the text is no such date.
std::optional<int64_t> LocalMidnight(const std::string& day) {
    if (day.size() < 8) return std::nullopt;
    // Only the first eight characters are read. Checking that they are digits first keeps the
    // std::stoi calls below from throwing.
    for (std::size_t i = 0; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(day[i]))) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{std::stoi(day.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(day.substr(4, 2)))},
                              std::chrono::day{static_cast<unsigned>(std::stoi(day.substr(6, 2)))}};
    // Eight digits can still be no date: 20230230 is refused here.
    if (!date.ok()) return std::nullopt;
    // Days since 1970 times the seconds of a day: 19700102 gives 86400.
    return static_cast<int64_t>(sys_days(date).time_since_epoch().count()) * 86400;
}

}  // namespace

std::string SDKSupervisor::TodayText() {
    using namespace std::chrono;
    // The seconds already include the zone offset, so cutting them to whole days as if they were
    // universal time yields the local calendar date.
    const year_month_day date{floor<days>(sys_seconds{seconds{LocalSecondsNow()}})};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

// Runs the whole bridge start-up before loading begins, so DBManager::levelStartReport is already
// set when StartLoading runs. False means no DBManager or a StartLoading that returned false; the
// bridge stays initialised in both cases.
bool SDKSupervisor::InitSDKDemoInLoadingScreen() {
    init();
    _dBManager = GetComponent<DBManager>();
    gameObject()->DontDestroyOnLoad();
    if (!_dBManager) {
        engine::Log::Error("the bridge object carries no DBManager");
        return false;
    }
    return _dBManager->StartLoading();
}

// The order matters: UserbirthDayInfor stores the "birthDay" that caculatePlayer7Day reads, and
// sdkLogicInit loads the parameters that DeployPlatform needs to decide which analytics clients
// start.
void SDKSupervisor::init() {
    UserbirthDayInfor();
    caculatePlayer7Day();
    sdkLogicInit();
    DeployPlatform();
    gameObject()->DontDestroyOnLoad();
}

void SDKSupervisor::UserbirthDayInfor() {
    const std::string today = TodayText();
    // Written on the first start and kept from then on, so the comparison below yields "newPlayer"
    // for the whole of that first day.
    if (engine::PlayerPrefs::GetString("birthDay").empty()) engine::PlayerPrefs::SetString("birthDay", today);
    AnalyticsClientB::SetCustomDimension01(engine::PlayerPrefs::GetString("birthDay") == today ? "newPlayer" : "oldPlayer");
}

void SDKSupervisor::caculatePlayer7Day() {
    const std::string today = TodayText();
    // "CurrentDay" holds the last day that was counted, so later starts on the same local day do
    // nothing.
    if (engine::PlayerPrefs::GetString("CurrentDay") == today) return;
    const std::string birthDay = engine::PlayerPrefs::GetString("birthDay");
    const std::optional<int64_t> midnight = LocalMidnight(birthDay);
    if (!midnight) {
        engine::Log::Error("the first day of play \"" + birthDay + "\" is no yyyyMMdd date: no day count");
        return;
    }
    const int64_t offset = engine::Clock::Current().UtcOffsetSeconds();
    const int64_t d = TimeHelper::ConvertDateTimeInt(LocalSecondsNow(), offset) - TimeHelper::ConvertDateTimeInt(*midnight, offset);
    // Returning here leaves "CurrentDay" as it was, so a later start on the same day checks again.
    if (d < 86401) return;  // the first day, or a clock set back
    // Whole days, rounded down: a d of 216000 seconds (two and a half days) reports 2.
    if (_CaculateDayAction) _CaculateDayAction(static_cast<int>(d / 86400));
    // The day is marked even when no _CaculateDayAction is set, so the action has to be in place
    // before init for the day's count to reach it.
    engine::PlayerPrefs::SetString("CurrentDay", today);
}

void SDKSupervisor::sdkLogicInit() {
    // An object already held is kept, so a native layer installed later is picked up only after
    // ResetStatics.
    if (!sdkLogic) sdkLogic = NativeBridge::aa();
    GetConfigParam();
}

void SDKSupervisor::GetConfigParam() {
    // Parsed once. After an absent, empty or refused text configParams stays none, and the next
    // call tries again.
    if (configParams) return;
    if (!sdkLogic) {
        engine::Log::Error("no native object: the configuration parameters stay absent");
        return;
    }
    const std::optional<std::string> text = sdkLogic->GetField("params");
    if (!text || text->empty()) return;
    std::string problem;
    configParams = NativeParams::Parse(*text, problem);
    if (!configParams) engine::Log::Error(problem + "; the defaults apply");
}

void SDKSupervisor::DeployPlatform() {
    // The handler must be set before DeployUsefullFunc, which uses the pointer unchecked.
    _androidSDKMsgHandler = GetComponent<AndroidSDKMsgHandler>();
    if (!_androidSDKMsgHandler) _androidSDKMsgHandler = gameObject()->AddComponent<AndroidSDKMsgHandler>();
    DeployUsefullFunc();
    DeployStatistical();
}

void SDKSupervisor::DeployUsefullFunc() {
    // The receiver keeps `this`, so the supervisor must live as long as the handler may deliver
    // messages. The first registration stays, so running this again on the same handler changes
    // nothing.
    _androidSDKMsgHandler->DeployReceiveFunc("receivedAdMsg", [this](const nlohmann::json& j) { receivedAdMsg(j); });
}

void SDKSupervisor::DeployStatistical() {
    // Opens the gate for GADesignEvent and GADesignEvent_NoKey, which drop their events until now.
    // It opens whether or not the parameters turn a client on.
    isInitSDK = true;
    // Captures nothing, so the static hook does not depend on this component's lifetime.
    DBManager::levelStartReport = [](const std::string& level) { AnalyticsClientA::StartLevel(level); };
    // Each client needs its flag to be exactly 1, as a number or as the text "1"; a missing or
    // unreadable flag counts as 0.
    if (ParamInt("isUseUmeng", 0) == 1) AnalyticsClientA::Start(ParamText("umengAppkey"), ParamText("umengChannel"));
    if (ParamInt("isUseGameAnalytics", 0) == 1) {
        // Read here and handed on; never kept by the game.
        AnalyticsClientB::Initialize(ParamText("gameAnalyticsGamekey"), ParamText("gameAnalyticsSecretkey"));
    }
}

// None covers three cases alike: no parameters, no such key, or a value that is no whole number.
// ParamInt turns them all into its fallback, while isTest tells them apart for its log lines.
std::optional<int64_t> SDKSupervisor::ParamWhole(const char* key) {
    if (!configParams) return std::nullopt;
    auto it = configParams->find(key);
    if (it == configParams->end()) return std::nullopt;
    return NativeParams::WholeNumber(*it);
}

int64_t SDKSupervisor::ParamInt(const char* key, int64_t fallback) { return ParamWhole(key).value_or(fallback); }

std::string SDKSupervisor::ParamText(const char* key, const std::string& fallback) {
    if (!configParams) return fallback;
    auto it = configParams->find(key);
    if (it == configParams->end() || it->is_null()) return fallback;
    // Other kinds of value come back as their JSON spelling: 5 gives "5" and true gives "true".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Sets up all state before the native call, so an answer that arrives during the call already
// finds it. The availability flag of the shown type drops to false until a message with msgType 0
// raises it again; a banner does not count as playing.
void SDKSupervisor::ShowADS(int32_t adType, int32_t adPlace, Callback<> isfinish) {
    _isfinish = std::move(isfinish);
    // Drops the closing callback of an earlier advertisement, so a caller sets _isclosed after
    // this call, not before.
    _isclosed = nullptr;
    m_AdPlace = adPlace;
    if (adType == 2) {
        ADSPlaying = true;
        m_HasVideoADS = false;
    } else if (adType == 1) {
        ADSPlaying = true;
        m_HasScreenADS = false;
    } else if (adType == 0) {
        m_HasBanner = false;
    }
    if (_androidSDKMsgHandler)
        _androidSDKMsgHandler->InvokeSDKFunc(
            "cc", {"{\"adType\":" + std::to_string(adType) + ",\"adPlace\":" + std::to_string(adPlace) + "}"});
}

// Handles three kinds of message by msgType: 0 updates availability, 1 reports a reward and 2 a
// change of play status. Every known member is checked before anything changes, so a malformed
// message has no partial effect.
void SDKSupervisor::receivedAdMsg(const nlohmann::json& jobj) {
    static const char* const kMembers[] = {"msgType", "adType", "hasAd", "reward", "adPlayStatus"};
    for (const char* key : kMembers) {
        auto it = jobj.find(key);
        // Stops a text, a fraction, true or null before num reads it; get on a text would throw.
        if (it != jobj.end() && !it->is_number_integer()) {
            engine::Log::Error(std::string("advertisement message dropped: \"") + key + "\" is no whole number: " + jobj.dump());
            return;
        }
    }
    const auto num = [&](const char* key) {
        auto it = jobj.find(key);
        // A missing member reads as 0, so {"hasAd":1} alone means msgType 0 and adType 0 and marks
        // a banner as available.
        return it != jobj.end() ? it->get<int64_t>() : 0;
    };
    const int64_t kind = num("adType");
    switch (num("msgType")) {
        case 0: {
            const bool has = num("hasAd") != 0;
            if (kind == 2) m_HasVideoADS = has;
            else if (kind == 1) m_HasScreenADS = has;
            else if (kind == 0) m_HasBanner = has;
            break;
        }
        case 1:
            if (num("reward") == 0) break;
            // A rewarded video ends through _isfinish. With _isclosed dropped, the close message
            // that follows no longer runs the callback for a video closed without reward.
            _isclosed = nullptr;
            ++GameDataUtils::_playerStats.videosWatched;
            if (_isfinish) _isfinish();
            ADSPlaying = false;
            break;
        case 2:
            if (num("adPlayStatus") != 0) break;
            ADSPlaying = false;
            // A screen advertisement has finished once it closes, with no reward needed; a video
            // gets _isfinish only from its reward message.
            if (kind == 1 && _isfinish) _isfinish();
            if (kind == 2 && _isclosed) {
                // Taken out and cleared before the call, so it runs once and may itself show
                // another advertisement and set a new _isclosed.
                Callback<> closed = std::move(_isclosed);
                _isclosed = nullptr;
                closed();
            }
            break;
        default:
            break;
    }
}

void SDKSupervisor::UnlockForADS(const std::string& level) {
    if (_androidSDKMsgHandler) _androidSDKMsgHandler->InvokeSDKFunc("ff", {level});
}

void SDKSupervisor::RemoveADS() {
    if (_androidSDKMsgHandler) _androidSDKMsgHandler->InvokeSDKFunc("dd", {nlohmann::ordered_json{{"adType", 0}}.dump()});
}

void SDKSupervisor::FBDataLevel(int32_t level) {
    // The level travels as text here: 5 gives {"type":"level","level":"5"}. FBDataUnlock sends its
    // "level" as a number.
    if (_androidSDKMsgHandler)
        _androidSDKMsgHandler->InvokeSDKFunc("hh", {nlohmann::ordered_json{{"type", "level"}, {"level", std::to_string(level)}}.dump()});
}

void SDKSupervisor::FBDataTrutorial(int32_t success) {
    if (_androidSDKMsgHandler)
        _androidSDKMsgHandler->InvokeSDKFunc("hh", {nlohmann::ordered_json{{"type", "trutorial"}, {"success", success}}.dump()});
}

void SDKSupervisor::FBDataUnlock(int32_t line) {
    if (_androidSDKMsgHandler)
        _androidSDKMsgHandler->InvokeSDKFunc("hh", {nlohmann::ordered_json{{"type", "unlock"}, {"level", line}}.dump()});
}

void SDKSupervisor::Privacy() {
    if (_androidSDKMsgHandler) _androidSDKMsgHandler->InvokeSDKFunc("showConsent", {});
}

void SDKSupervisor::CallAndroid() {
    if (_androidSDKMsgHandler) _androidSDKMsgHandler->InvokeSDKFunc("sc", {});
}

std::string SDKSupervisor::CallCrossExtension() { return sdkLogic ? sdkLogic->Call("ce", {}) : std::string(); }

// Shown by default: only a whole number 0, or the text "0", hides it; a missing or unreadable
// value does not.
bool SDKSupervisor::IsShowReview() const { return ParamInt("isShowReview", 1) != 0; }

std::string SDKSupervisor::GetReviewUrl() const { return ParamText("reviewUrl"); }

std::string SDKSupervisor::GetDefaultLanguage() const { return ParamText("defaultLanguage", "CN"); }

bool SDKSupervisor::isTest() {
    // -1 means not read yet. A missing or unreadable value leaves it at -1, so each later call
    // looks and logs again; before the parameters are there the answer is simply false.
    if (isCommonLog == -1 && configParams) {
        if (!configParams->contains("isCommonLog"))
            engine::Log::Error("get isCommonLog configParams error the key is missing");
        else if (const std::optional<int64_t> v = ParamWhole("isCommonLog"))
            isCommonLog = *v == 1 ? 1 : 0;  // cached as on or off: any other whole number is off
        else
            engine::Log::Error("get isCommonLog configParams error the value is no whole number");
    }
    return isCommonLog == 1;
}

// Looks up the row for strArgs and joins its KeyValue and the arguments with colons: a KeyValue of
// "Level" with {"3", "win"} sends "Level:3:win". A key that is not in the table, or a table not
// loaded, is logged and nothing is sent.
void SDKSupervisor::GADesignEvent(const std::string& strArgs, const std::vector<std::string>& args) {
    if (!isInitSDK) return;
    const auto& table = GameDataUtils::StatisticsDatas;
    const StatisticsData* row = nullptr;
    if (table)
        if (auto it = table->find(strArgs); it != table->end()) row = &it->second;
    if (!row) {
        engine::Log::Error(strArgs + "   ----------错误不存在 key -------------" + (args.empty() ? std::string() : args.front()));
        return;
    }
    std::string id = row->KeyValue;
    for (const std::string& a : args) id += ":" + a;
    NewDesignEvent(id);
}

void SDKSupervisor::GADesignEvent_NoKey(const std::string& strArgs) {
    if (!isInitSDK) return;
    NewDesignEvent(strArgs);
}

void SDKSupervisor::NewDesignEvent(const std::string& id) {
    // Test mode only adds a log line; the event is sent either way.
    if (isTest()) engine::Log::Error(id + kTestMark);
    AnalyticsClientB::NewDesignEvent(id);
}

void SDKSupervisor::OnApplicationPause(bool paused) {
    // Only going into pause is passed on; the return from it makes no call here.
    if (paused && sdkLogic) sdkLogic->Call("ii", {});
}

void SDKSupervisor::OnApplicationFocus(bool focused) {
    if (focused && sdkLogic) sdkLogic->Call("jj", {});
}

void SDKSupervisor::ResetStatics() {
    ADSPlaying = false;
    isInitSDK = false;
    sdkLogic.reset();
    // Goes together with sdkLogic: if the parameters stayed, GetConfigParam would return early and
    // never read those of the next native object.
    configParams.reset();
    isCommonLog = -1;
    pendingDayEvent_.clear();
}

}  // namespace CommonWorkFlow::SDKManager
