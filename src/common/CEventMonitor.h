// The process-wide listener dictionary of one payload type, and the static bus operations on it.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/ListenerDel.h"

template <class T>
class CEventMonitor {
public:
    /// Add a listener to an event, without duplicates.
    static void AddEventListener(const std::string& type, const ListenerDel<T>& listener) {
        auto it = _listeners.find(type);
        if (it == _listeners.end()) {
            _listeners[type] = {listener};
            return;
        }
        auto& list = it->second;
        if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
    }
    /// Make `listener` the only listener of the event.
    static void AddKeyEventListener(const std::string& type, const ListenerDel<T>& listener) { _listeners[type] = {listener}; }
    static void RemoveEventListener(const std::string& type, const ListenerDel<T>& listener) {
        auto it = _listeners.find(type);
        if (it == _listeners.end()) return;
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), listener);
        if (found != list.end()) list.erase(found);
        if (list.empty()) _listeners.erase(it);
    }
    static void RemoveKeyEventListener(const std::string& type) { _listeners.erase(type); }
    static bool HasEventListener(const std::string& type) { return _listeners.count(type) > 0; }
    /// Calls the listeners present when the raise starts, in registration order.
    static void DisPatchEvent(const std::string& keyName, T* cEventObj) {
        auto it = _listeners.find(keyName);
        if (it == _listeners.end()) return;
        std::vector<ListenerDel<T>> snapshot = it->second;
        for (const auto& l : snapshot) l(keyName, cEventObj);
    }
    static void InvokeEvent(const std::string& keyName, T* cEventObj) { DisPatchEvent(keyName, cEventObj); }

protected:
    /// Event name to its multicast listener (ordered list of callables).
    static inline std::map<std::string, std::vector<ListenerDel<T>>> _listeners;
};
