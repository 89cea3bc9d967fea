// The bus as an instance interface.
#pragma once

#include <string>

#include "common/ListenerDel.h"

// Lets code use a bus of payload type T without knowing its class; how listeners are stored and
// called is left to the implementer.
template <class T>
class IEventMonitor {
public:
    virtual ~IEventMonitor() = default;
    virtual bool HasDBEventListent(const std::string& keyName) = 0;
    // The name comes by pointer, unlike in the other calls, so an implementer has to cope with
    // null.
    virtual void DispatchDBEvent(const std::string* keyName, T* cEventObj) = 0;
    virtual void InvokeDBEvent(const std::string& keyName, T* cEventObj) = 0;
    virtual void AddDBEventListener(const std::string& keyName, const ListenerDel<T>& listener) = 0;
    // ListenerDel compares target and method, so a fresh binding of the same pair can stand for
    // the one that was added.
    virtual void RemoveDBEventListener(const std::string& keyName, const ListenerDel<T>& listener) = 0;
};
