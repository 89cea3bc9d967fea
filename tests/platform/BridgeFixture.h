// A scripted native layer and the supervisor on a loading-scene object: tests set the layer's
// "params" and cross-promotion texts, start the bridge and read every call the game made.
// Header only: every file of a test folder that is compiled must be a test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/AnalyticsClientA.h"
#include "platform/AnalyticsClientB.h"
#include "platform/AndroidSDKMsgHandler.h"
#include "platform/AnalyticsLog.h"
#include "platform/NativeBridge.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"

namespace bridgetest {

struct NativeCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const NativeCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const NativeCall& c) {
    os << c.method << "(";
    for (std::size_t i = 0; i < c.args.size(); ++i) os << (i ? ", " : "") << c.args[i];
    return os << ")";
}

class ScriptedNative : public NativeObject {
public:
    std::optional<std::string> params;  ///< the "params" field; none: the object has no such field
    std::string crossPromotion = R"({"Title":"T","GameName":"G","Descript":"D","ButtonAction":"https://example.com/g"})";
    std::vector<NativeCall> calls;

    std::string Call(const std::string& method, const std::vector<std::string>& args) override {
        calls.push_back({method, args});
        return method == "ce" ? crossPromotion : std::string();
    }
    std::optional<std::string> GetField(const std::string& name) override {
        return name == "params" ? params : std::nullopt;
    }
};

class BridgeFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        native = std::make_shared<ScriptedNative>();
        NativeBridge::Install(native);
        engine::Application::SetPersistentDataPath(TempDir().string());
    }

    /// A fresh process's supervisor on a new "SDKSupervisor" object, started as the loading does.
    SDKSupervisorDemo* StartBridge(std::optional<std::string> params = std::nullopt) {
        if (params) native->params = std::move(params);
        if (bridgeObject) engine::GameObject::Destroy(bridgeObject);
        CommonWorkFlow::SDKManager::SDKSupervisor::ResetStatics();
        AnalyticsClientA::Reset();
        AnalyticsClientB::Reset();
        GameDataUtils::StatisticsDatas->clear();  // a new process loads its table afresh
        bridgeObject = engine::GameObject::Create("SDKSupervisor");
        bridge = bridgeObject->AddComponent<SDKSupervisorDemo>();
        bridgeObject->AddComponent<DBManager>();
        EXPECT_TRUE(bridge->InitSDKDemoInLoadingScreen());
        return bridge;
    }

    /// Hands a message text to the handler as the native layer would.
    void Receive(const std::string& text) { bridge->handler()->ReceiveMessage(text); }

    /// The analytics record's lines, parsed.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(AnalyticsLog::FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    /// The design event ids recorded by analytics client B.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        for (const auto& l : AnalyticsLines())
            if (l["event"] == "designEvent") ids.push_back(l["eventId"]);
        return ids;
    }

    std::shared_ptr<ScriptedNative> native;
    engine::GameObject* bridgeObject = nullptr;
    SDKSupervisorDemo* bridge = nullptr;
};

/// Parameters with client B on, so that design events reach the record.
inline const char* kAnalyticsOn = R"({"isUseGameAnalytics":1,"gameAnalyticsGamekey":"gk","gameAnalyticsSecretkey":"sk","isCommonLog":0})";

}  // namespace bridgetest
