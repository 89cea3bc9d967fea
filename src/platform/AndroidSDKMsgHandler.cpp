// Native calls by name and the dispatch of the native layer's messages.
#include "platform/AndroidSDKMsgHandler.h"

#include "engine/Log.h"
#include "platform/NativeBridge.h"

namespace CommonWorkFlow::SDKManager {

// Carries calls to the native layer and routes its answers back by function name. Outgoing calls
// end in InvokeSDKFunc, which does nothing when the bridge has no object. Answers enter through
// ReceiveSentMessage and ReceiveMessage, which looks up the receiver that DeployReceiveFunc stored
// in the shared map.
void AndroidSDKMsgHandler::InvokeSDKFunc(const std::string& Funcname, const std::vector<std::string>& args) {
    // The bridge hands out the same object every time; asking again keeps the handler free of a stale one.
    if (auto native = NativeBridge::aa()) native->Call(Funcname, args);
}

void AndroidSDKMsgHandler::DeployFunc(const std::string& Funcname, const std::vector<std::string>& args) {
    InvokeSDKFunc(Funcname, args);
}

void AndroidSDKMsgHandler::DeployFunc(const std::string& Funcname, Callback<const nlohmann::json&> _cb,
                                      const std::vector<std::string>& args) {
    InvokeSDKFunc(Funcname, args);
    DeployReceiveFunc(Funcname, std::move(_cb));
}

void AndroidSDKMsgHandler::DeployReceiveFunc(const std::string& Funcname, Callback<const nlohmann::json&> _cb) {
    // A second registration is refused with an error, so the earlier receiver is never silently
    // replaced.
    if (_funcCollection.count(Funcname)) {
        engine::Log::Error("-------------------  " + Funcname + "  配置方法已存在 -------------------");
        return;
    }
    if (!_cb) {
        engine::Log::Error("-------------------  " + Funcname + "  配置方法的回调不能为空 -------------------");
        return;
    }
    _funcCollection.emplace(Funcname, std::move(_cb));
}

void AndroidSDKMsgHandler::ReceiveMessage(const std::string& json) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    nlohmann::json jobj = nlohmann::json::parse(json, nullptr, false);
    if (jobj.is_discarded() || !jobj.is_object()) {
        engine::Log::Error("native message dropped: not a JSON object: " + json);
        return;
    }
    auto fn = jobj.find("function");
    // The type is checked first because get<std::string> throws on a value that is not a string.
    if (fn == jobj.end() || !fn->is_string()) {
        engine::Log::Error("native message dropped: no \"function\" text: " + json);
        return;
    }
    const std::string name = fn->get<std::string>();
    auto it = _funcCollection.find(name);
    if (it == _funcCollection.end()) {
        engine::Log::Error("-------------------  没有配置 该方法的回调  " + json + " Funcname " + name + " _funcCollection " +
                           std::to_string(_funcCollection.size()) + " -------------------");
        return;
    }
    if (!it->second) {
        engine::Log::Error("-------------------  该方法的回调 丢失 -------------------");
        return;
    }
    // The receiver gets the whole message, "function" included, and stays registered for later
    // ones. It may register others while running, since inserting into a std::map leaves this
    // iterator valid.
    it->second(jobj);
}

bool AndroidSDKMsgHandler::ReceiveSentMessage(const std::string& method, const std::string& text) {
    // False tells the caller that the method is not known here.
    if (method != "ReceiveMessage") return false;
    ReceiveMessage(text);
    return true;
}

}  // namespace CommonWorkFlow::SDKManager
