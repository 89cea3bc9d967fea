// The native layer of the desktop game: what the phone's native library does for the bridge, done
// here. It answers the methods the bridge calls by name ("cc" advertisements, "sc"/"showConsent"
// the privacy page, "ce" the cross-promotion record, "ff", "hh", "dd", "ii", "jj") and the text field
// "params", and sends its advertisement results as "receivedAdMsg" texts through the host's
// send-message path, so they arrive on the main thread on a later frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/NativeObject.h"
#include "platform/native/AdStandIn.h"

class DesktopNativeHost;

class DesktopNativeLayer final : public NativeObject {
public:
    /// Scene object that carries the bridge's message handler.
    static constexpr const char* kReceiverObject = "SDKSupervisor";
    /// The shipped parameters, a resource path (data/native/params.json).
    static constexpr const char* kShippedParams = "native/params";

    /// Reads the parameters (the override file when one is set, else the shipped file) and starts
    /// loading advertisements.
    DesktopNativeLayer();
    ~DesktopNativeLayer() override;

    /// A file that replaces the shipped parameters (--native-params); empty: the shipped ones.
    static void SetParamsFile(std::string file);
    static const std::string& paramsFile();
    /// Length of a rewarded video in place of the parameters' "rewardedSeconds" (the simulator's
    /// realistic videos); a negative value: the parameters' own.
    static void SetRewardedSeconds(float seconds);

    std::string Call(const std::string& method, const std::vector<std::string>& args) override;
    std::optional<std::string> GetField(const std::string& name) override;

    /// One frame of the loads and the countdown (the host component calls it).
    void Tick(float seconds);
    /// The close button of the overlay.
    void CloseAd() { ads_.Close(); }
    const AdStandIn& ads() const { return ads_; }
    /// The parameters as read; none when the file is missing or broken.
    const std::optional<nlohmann::json>& params() const { return params_; }

    /// The host component went away (its scene object was destroyed).
    void HostGone(const DesktopNativeHost* host);

private:
    void LoadParams();
    AdStandIn::Timing TimingFromParams() const;
    std::string ParamText(const char* key) const;
    void ShowAd(const std::string& request);
    void OpenPrivacyPage();
    std::string CrossPromotion() const;
    void Send(const nlohmann::ordered_json& message);
    DesktopNativeHost* Host();

    std::string paramsText_;                ///< the "params" field: the file's text when it is a JSON object, else empty
    std::optional<nlohmann::json> params_;
    AdStandIn ads_;
    DesktopNativeHost* host_ = nullptr;     ///< per-frame driver and overlay; made on first use
};
