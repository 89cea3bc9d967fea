// The city-unlock panel: opens the next city at its level.
#pragma once

#include "ui/framework/BaseView.h"

class UITurnOnCityPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UITurnOnCityPanel")
public:
    void OnShow();
};
