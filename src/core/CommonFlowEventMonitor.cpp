// Construction of the bus object.
#include "core/CommonFlowEventMonitor.h"

CommonFlowEventMonitor::CommonFlowEventMonitor() : _mCEventObj(std::make_shared<CEventObj>()) { _ins = this; }
