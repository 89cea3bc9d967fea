// The investment panel: trades all city progress for a permanent profit multiplier.
#pragma once

#include "ui/framework/BaseView.h"

class UIInvestmentPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIInvestmentPanel")
public:
    void OnShow();
};
