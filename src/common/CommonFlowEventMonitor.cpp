// Construction of the bus object.
#include "common/CommonFlowEventMonitor.h"

CommonFlowEventMonitor::CommonFlowEventMonitor() : _mCEventObj(std::make_shared<CEventObj>()) { _ins = this; }
