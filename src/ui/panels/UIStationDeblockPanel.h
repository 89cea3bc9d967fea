// The tower-unlock panel: opens a city's second or third tower at its level.
#pragma once

#include "ui/framework/BaseView.h"

class UIStationDeblockPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIStationDeblockPanel")
public:
    void OnShow(int _stationID);
};
