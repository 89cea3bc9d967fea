// The start-up steps every native-bridge supervisor goes through.
#pragma once

namespace CommonWorkFlow::SDKManager {

class ISupervisorCore {
public:
    virtual ~ISupervisorCore() = default;
    virtual void init() = 0;
    virtual void DeployPlatform() = 0;
    virtual void DeployUsefullFunc() = 0;
    virtual void DeployStatistical() = 0;
};

}  // namespace CommonWorkFlow::SDKManager
