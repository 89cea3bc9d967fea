// The main screen over the map: money, level and experience on the top bar, boost offers and running
// boosts in the centre, and the Profit, Speed and Airline tracks on the bottom bar.
#pragma once

#include "ui/framework/BaseView.h"

class UIMain_Airport : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIMain_Airport")
public:
};
