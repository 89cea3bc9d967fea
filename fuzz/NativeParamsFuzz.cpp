// The native layer's configuration parameters on any text: taking them never crashes or runs out of
// stack or memory, every reader reads them, and a number reads the same whether it comes as a JSON
// number or as the text that spells it.
#include <memory>

#include "FuzzHarness.h"
#include "engine/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativeObject.h"
#include "platform/NativeParams.h"
#include "platform/SDKSupervisorDemo.h"

namespace {

using CommonWorkFlow::SDKManager::SDKSupervisor;

/// A native layer whose "params" field is the input.
class ParamsNative : public NativeObject {
public:
    std::string Call(const std::string&, const std::vector<std::string>&) override { return {}; }
    std::optional<std::string> GetField(const std::string& name) override {
        return name == "params" ? std::optional<std::string>(params) : std::nullopt;
    }
    std::string params;
};

/// The bridge with its parameter step reachable on its own.
class ParamsProbe : public SDKSupervisorDemo {
public:
    void Read() { GetConfigParam(); }
};

std::shared_ptr<ParamsNative> native;
ParamsProbe* bridge = nullptr;

void CheckNumberForms(const nlohmann::json& value) {
    const std::optional<std::int64_t> whole = NativeParams::WholeNumber(value);
    if (!whole) return;
    if (NativeParams::WholeNumber(nlohmann::json(*whole)) != whole ||
        NativeParams::WholeNumber(nlohmann::json(std::to_string(*whole))) != whole)
        fuzzing::Fail("the whole number " + std::to_string(*whole) + " reads differently as a number and as a text");
    if (!NativeParams::Number(value)) fuzzing::Fail("a whole number is no number: " + value.dump());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    native = std::make_shared<ParamsNative>();
    NativeBridge::Install(native);
    bridge = engine::GameObject::Create("SDKSupervisor")->AddComponent<ParamsProbe>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    native->params = fuzzing::Text(data, size);
    SDKSupervisor::ResetStatics();
    SDKSupervisor::sdkLogic = native;
    bridge->Read();
    // Every reader, on whatever was kept.
    (void)bridge->IsShowReview();
    (void)bridge->GetDefaultLanguage();
    (void)bridge->GetReviewUrl();
    const bool test = SDKSupervisor::isTest();
    if (!SDKSupervisor::configParams) return 0;
    if (!SDKSupervisor::configParams->is_object()) fuzzing::Fail("kept parameters that are no JSON object");
    if (test != (SDKSupervisor::ParamWhole("isCommonLog") == 1)) fuzzing::Fail("the test switch and the flag reader disagree");
    for (const auto& [key, value] : SDKSupervisor::configParams->items()) {
        (void)SDKSupervisor::ParamText(key.c_str());
        CheckNumberForms(value);
    }
    return 0;
}
