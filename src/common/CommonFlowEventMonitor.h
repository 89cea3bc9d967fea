// The game's event bus: named events with a CEventObj payload, delivered at once to their listeners.
#pragma once

#include <memory>
#include <string>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "common/IEventMonitor.h"

class CommonFlowEventMonitor : public CEventMonitor<CEventObj>, public IEventMonitor<CEventObj> {
public:
    CommonFlowEventMonitor();

    static inline CommonFlowEventMonitor* _ins = nullptr;  ///< most recently constructed bus
    std::shared_ptr<CEventObj> _mCEventObj;               ///< payload record made with the bus

    bool HasDBEventListent(const std::string& keyName) override { return HasEventListener(keyName); }
    /// A null name is ignored.
    void DispatchDBEvent(const std::string* keyName, CEventObj* cEventObj) override {
        if (keyName) DisPatchEvent(*keyName, cEventObj);
    }
    void InvokeDBEvent(const std::string& keyName, CEventObj* cEventObj) override { InvokeEvent(keyName, cEventObj); }
    void AddDBEventListener(const std::string& keyName, const ListenerDel<CEventObj>& listener) override {
        AddEventListener(keyName, listener);
    }
    void AddDBKeyEventListener(const std::string& keyName, const ListenerDel<CEventObj>& listener) {
        AddKeyEventListener(keyName, listener);
    }
    void RemoveDBEventListener(const std::string& keyName, const ListenerDel<CEventObj>& listener) override {
        RemoveEventListener(keyName, listener);
    }
    void RemoveDBKeyEventListener(const std::string& keyName) { RemoveKeyEventListener(keyName); }
};
