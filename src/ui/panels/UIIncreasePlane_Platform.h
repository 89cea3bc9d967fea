// The tower's plane panel: the three plane types of one tower, their prices, locks and counts.
#pragma once

#include "ui/framework/BaseView.h"

class UIIncreasePlane_Platform : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIIncreasePlane_Platform")
public:
    void OnShow(int Index);
};
