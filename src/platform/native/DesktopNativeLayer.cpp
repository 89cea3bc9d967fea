// The desktop native layer: parameters, requests by method name, advertisement results.
#include "platform/native/DesktopNativeLayer.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SendMessage.h"
#include "engine/UrlOpener.h"
#include "platform/NativeParams.h"
#include "platform/native/DesktopNativeHost.h"

namespace {

// Answers the game's native calls on the desktop and plays the advertisements. Call picks an
// action by method name, and ShowAd hands a checked request to ads_, whose events return to the
// game as JSON messages through Send. The constructor loads the parameters, derives the timing
// from them, starts the loads and creates the host, whose per-frame Tick drives everything that
// takes time. The two overrides are process-wide and are read during construction, so they must be
// set before the layer is created.
std::string& OverrideFile() {
    static std::string file;
    return file;
}

float& RewardedSecondsOverride() {
    // Negative means no override; 0 is a real value and ends the countdown at once.
    static float seconds = -1.0f;
    return seconds;
}

float Seconds(const nlohmann::json& params, const char* key, float fallback) {
    auto it = params.find(key);
    if (it == params.end()) return fallback;
    const std::optional<double> v = NativeParams::Number(*it);
    // A value outside 0 to 600 is not clamped but replaced by the fallback: 600 is kept, 601 is
    // not. NaN fails both comparisons and falls back too.
    return v && *v >= 0.0 && *v <= 600.0 ? static_cast<float>(*v) : fallback;
}

}  // namespace

void DesktopNativeLayer::SetParamsFile(std::string file) { OverrideFile() = std::move(file); }
const std::string& DesktopNativeLayer::paramsFile() { return OverrideFile(); }
void DesktopNativeLayer::SetRewardedSeconds(float seconds) { RewardedSecondsOverride() = seconds; }

// ads_ needs constructor arguments before the parameters are known, so it starts with default
// timing and no events and is replaced once LoadParams has run.
DesktopNativeLayer::DesktopNativeLayer()
    : ads_(AdStandIn::Timing{}, AdStandIn::Events{}) {
    LoadParams();
    // The events capture this, so the layer must stay at its address for as long as ads_ can fire
    // them.
    ads_ = AdStandIn(TimingFromParams(),
                     AdStandIn::Events{
                         [this](int adType, bool hasAd) {
                             // The flag goes out as 1 or 0 because the receiver drops a message
                             // whose member is not a whole number.
                             Send({{"function", "receivedAdMsg"}, {"msgType", 0}, {"adType", adType}, {"hasAd", hasAd ? 1 : 0}});
                         },
                         [this](int adType) { Send({{"function", "receivedAdMsg"}, {"msgType", 1}, {"adType", adType}, {"reward", 1}}); },
                         [this](int adType) {
                             Send({{"function", "receivedAdMsg"}, {"msgType", 2}, {"adType", adType}, {"adPlayStatus", 0}});
                         },
                     });
    ads_.Begin();
    // Created now rather than at the first request: without a host nothing calls Tick, and the
    // loads started above would not advance.
    Host();
}

DesktopNativeLayer::~DesktopNativeLayer() {
    // Clears the host's pointer to this layer, so an Update before its object is destroyed does
    // not reach a dead layer.
    if (host_) host_->Detach();
}

void DesktopNativeLayer::LoadParams() {
    std::optional<std::string> text;
    std::string source;
    // An override file replaces the shipped parameters entirely; if it cannot be read, the
    // defaults apply, not the shipped text.
    if (!OverrideFile().empty()) {
        source = OverrideFile();
        text = NativeParams::ReadFile(source);
    } else {
        source = "data/native/params.json";
        text = engine::Resources::LoadText(kShippedParams);
    }
    if (!text) {
        engine::Log::Error("native parameters: cannot read " + source + "; the defaults apply");
        return;
    }
    std::string problem;
    std::optional<nlohmann::json> parsed = NativeParams::Parse(*text, problem);
    if (!parsed) {
        // The text is not repeated: it may hold a secret key.
        engine::Log::Error("native parameters: " + source + ": " + problem + "; the defaults apply");
        return;
    }
    // Text and parsed form are set together and only after a successful parse, so GetField does
    // not hand out a text that failed here.
    paramsText_ = *text;
    params_ = std::move(parsed);
}

AdStandIn::Timing DesktopNativeLayer::TimingFromParams() const {
    AdStandIn::Timing t;
    if (params_) {
        t.loadSeconds = Seconds(*params_, "adLoadSeconds", t.loadSeconds);
        t.rewardedSeconds = Seconds(*params_, "rewardedSeconds", t.rewardedSeconds);
        t.interstitialSeconds = Seconds(*params_, "interstitialSeconds", t.interstitialSeconds);
        t.earnedCloseSeconds = Seconds(*params_, "rewardShownSeconds", t.earnedCloseSeconds);
    }
    // Applied last, so it beats the parameters: 30 in the file with an override of 2 gives 2
    // seconds.
    if (RewardedSecondsOverride() >= 0.0f) t.rewardedSeconds = RewardedSecondsOverride();
    return t;
}

std::string DesktopNativeLayer::ParamText(const char* key) const {
    if (!params_) return {};
    auto it = params_->find(key);
    return it != params_->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only "ce" returns a text; the other methods, and an unknown one after its error line, return an
// empty string. Arguments after the first are ignored.
std::string DesktopNativeLayer::Call(const std::string& method, const std::vector<std::string>& args) {
    const std::string first = args.empty() ? std::string() : args.front();
    if (method == "cc") {
        ShowAd(first);
    } else if (method == "sc" || method == "showConsent") {
        OpenPrivacyPage();
    } else if (method == "ce") {
        return CrossPromotion();
    } else if (method == "ff") {
        engine::Log::Info("native: advertisements unlocked at level " + first);
    } else if (method == "hh") {
        engine::Log::Info("native: record " + first);
    } else if (method == "dd") {
        engine::Log::Info("native: no banner to remove on the desktop");
    } else if (method == "ii" || method == "jj") {
        engine::Log::Debug(method == "ii" ? "native: the game paused" : "native: the game has the focus");
    } else {
        engine::Log::Error("native: no method " + method);
    }
    return {};
}

std::optional<std::string> DesktopNativeLayer::GetField(const std::string& name) {
    if (name == "params") return paramsText_;
    return std::nullopt;
}

void DesktopNativeLayer::ShowAd(const std::string& request) {
    // Parsing without exceptions turns bad text into a value that is no object, so `number` finds
    // nothing and the request is dropped below.
    nlohmann::json r = nlohmann::json::parse(request, nullptr, false);
    auto number = [&](const char* key) -> std::optional<int> {
        if (!r.is_object()) return std::nullopt;
        auto it = r.find(key);
        // Only JSON integers pass: 2 is accepted, 2.0 and "2" are not.
        if (it == r.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    };
    const std::optional<int> adType = number("adType"), adPlace = number("adPlace");
    if (!adType || !adPlace) {
        engine::Log::Error("native: advertisement request dropped, it needs whole numbers \"adType\" and \"adPlace\": " + request);
        return;
    }
    // The host may have been destroyed since start-up; a new one is made so that the countdown
    // gets its ticks. The overlay appears with the next Tick.
    Host();
    ads_.Show(*adType, *adPlace);
}

void DesktopNativeLayer::OpenPrivacyPage() {
    const std::string url = ParamText("privacyUrl");
    if (url.empty()) {
        engine::Log::Warning("native: no \"privacyUrl\" in the parameters; nothing to open");
        return;
    }
    engine::UrlOpener::Open(url);
}

std::string DesktopNativeLayer::CrossPromotion() const {
    // The loop below walks these four keys, not the parameters', so the record keeps its shape and
    // order: extra keys are ignored, and a missing or non-string one stays "".
    nlohmann::ordered_json record{{"Title", ""}, {"GameName", ""}, {"Descript", ""}, {"ButtonAction", ""}};
    if (params_)
        if (auto it = params_->find("crossPromotion"); it != params_->end() && it->is_object())
            for (auto& [key, value] : record.items())
                if (auto v = it->find(key); v != it->end() && v->is_string()) value = *v;
    return record.dump();
}

void DesktopNativeLayer::Send(const nlohmann::ordered_json& message) {
    engine::SendMessageQueue::Send(kReceiverObject, "ReceiveMessage", message.dump());
}

void DesktopNativeLayer::Tick(float seconds) {
    // Advance first, then sync, so a video that ends in this step loses its overlay in the same
    // frame.
    ads_.Tick(seconds);
    if (host_) host_->SyncOverlay();
}

DesktopNativeHost* DesktopNativeLayer::Host() {
    if (!host_) host_ = DesktopNativeHost::Create(this);
    return host_;
}

void DesktopNativeLayer::HostGone(const DesktopNativeHost* host) {
    // Compared first, so a late notice from an old host does not clear its successor.
    if (host_ == host) host_ = nullptr;
}
