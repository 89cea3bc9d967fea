// The native message receiver on any message text: the handler's dispatch and the advertisement
// answers of the bridge never crash, whatever the native layer sends.
#include <memory>

#include "FuzzHarness.h"
#include "engine/GameObject.h"
#include "platform/AndroidSDKMsgHandler.h"
#include "platform/NativeBridge.h"
#include "platform/NativeObject.h"
#include "platform/SDKSupervisorDemo.h"

namespace {

/// The native side stays quiet: the calls the bridge makes are not what is fuzzed here.
class QuietNative : public NativeObject {
public:
    std::string Call(const std::string&, const std::vector<std::string>&) override { return {}; }
    std::optional<std::string> GetField(const std::string&) override { return std::nullopt; }
};

SDKSupervisorDemo* bridge = nullptr;
int rewards = 0;  ///< video rewards paid; any number is fine, the count only keeps the callback real

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    NativeBridge::Install(std::make_shared<QuietNative>());
    bridge = engine::GameObject::Create("SDKSupervisor")->AddComponent<SDKSupervisorDemo>();
    bridge->DeployPlatform();
    // A second receiver, so that the dispatch by "function" has a choice to make.
    bridge->handler()->DeployReceiveFunc("probe", [](const nlohmann::json& j) { (void)j.dump(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bridge->ShowADS(2, 1, [] { ++rewards; });
    const std::string text = fuzzing::Text(data, size);
    bridge->handler()->ReceiveMessage(text);
    bridge->handler()->ReceiveSentMessage("ReceiveMessage", text);
    return 0;
}
