// An empty panel that covers the screen and takes every touch until it is closed.
#pragma once

#include "ui/framework/BaseView.h"

class UIMaskPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIMaskPanel")
};
