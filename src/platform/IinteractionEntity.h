// The receiving end of the native bridge: calls into the native layer by method name and the
// messages it sends back, handed to receivers registered by name.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Callback.h"

namespace CommonWorkFlow::SDKManager {

class IinteractionEntity {
public:
    virtual ~IinteractionEntity() = default;
    virtual void init() = 0;
    virtual void InvokeSDKFunc(const std::string& Funcname, const std::vector<std::string>& args) = 0;
    virtual void ReceiveMessage(const std::string& json) = 0;
    virtual void DeployFunc(const std::string& Funcname, const std::vector<std::string>& args) = 0;
    virtual void DeployFunc(const std::string& Funcname, Callback<const nlohmann::json&> _cb,
                            const std::vector<std::string>& args) = 0;
};

}  // namespace CommonWorkFlow::SDKManager
