// Switches its object off a few seconds after each time it is switched on.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace CommonWorkFlow {

class AutoHide : public engine::Component {
    ENGINE_COMPONENT("AutoHide")
public:
    float hideTime = 4.0f;  ///< seconds shown

    void Configure(const engine::Settings& s) override;
    void OnEnable() override;

private:
    /// Expires with the component, so a hide that comes due after it is destroyed does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace CommonWorkFlow
