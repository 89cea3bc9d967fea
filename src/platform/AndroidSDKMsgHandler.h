// Receiving end of the native bridge. Calls go to the native layer's object by method name; its
// answers arrive as JSON texts through the host's send-message path ("ReceiveMessage") and are
// handed to the receiver registered under the message's "function".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SendMessage.h"
#include "platform/IinteractionEntity.h"

namespace CommonWorkFlow::SDKManager {

class AndroidSDKMsgHandler : public engine::Component, public IinteractionEntity, public engine::MessageReceiver {
    ENGINE_COMPONENT("AndroidSDKMsgHandler")
public:
    void init() override {}
    /// Calls `Funcname` on the native object, obtained afresh for every call.
    void InvokeSDKFunc(const std::string& Funcname, const std::vector<std::string>& args) override;
    /// One message of the native layer. Text that is not a JSON object, or has no text "function",
    /// is logged and dropped.
    void ReceiveMessage(const std::string& json) override;
    void DeployFunc(const std::string& Funcname, const std::vector<std::string>& args) override;
    void DeployFunc(const std::string& Funcname, Callback<const nlohmann::json&> _cb,
                    const std::vector<std::string>& args) override;
    /// Registers `_cb` for messages whose "function" is `Funcname`; the first registration stays.
    void DeployReceiveFunc(const std::string& Funcname, Callback<const nlohmann::json&> _cb);

    /// Sent messages: "ReceiveMessage" is the only method this component has.
    bool ReceiveSentMessage(const std::string& method, const std::string& text) override;

    std::size_t registeredCount() const { return _funcCollection.size(); }

private:
    std::map<std::string, Callback<const nlohmann::json&>> _funcCollection;
};

}  // namespace CommonWorkFlow::SDKManager
