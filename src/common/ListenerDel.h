// A bus listener that knows who it is: equal listeners have the same target object and method.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>

template <class T>
class ListenerDel {
public:
    using Fn = std::function<void(const std::string&, T*)>;

    ListenerDel() = default;

    /// A member function of an object; equal to any other binding of the same object and method.
    template <class C>
    static ListenerDel Bind(C* target, void (C::*method)(const std::string&, T*)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too large");
        ListenerDel d;
        d.target_ = target;
        std::memcpy(d.method_.data(), &method, sizeof(method));
        d.fn_ = [target, method](const std::string& k, T* o) { (target->*method)(k, o); };
        return d;
    }
    /// A free function; equal to any other wrapping of the same function.
    static ListenerDel From(void (*function)(const std::string&, T*)) {
        ListenerDel d;
        d.target_ = reinterpret_cast<const void*>(function);
        d.fn_ = function;
        return d;
    }
    /// A lambda standing for (target, slot); equal to another lambda registered for the same pair.
    static ListenerDel Make(const void* target, int slot, Fn fn) {
        ListenerDel d;
        d.target_ = target;
        std::memcpy(d.method_.data(), &slot, sizeof(slot));
        d.method_.back() = 1;  // never equal to a member binding
        d.fn_ = std::move(fn);
        return d;
    }

    void operator()(const std::string& keyName, T* obj) const {
        if (fn_) fn_(keyName, obj);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const ListenerDel& o) const { return target_ == o.target_ && method_ == o.method_; }

private:
    using MethodBytes = std::array<unsigned char, 24>;
    const void* target_ = nullptr;
    MethodBytes method_{};
    Fn fn_;
};
