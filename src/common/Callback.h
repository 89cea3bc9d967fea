// The framework's callback types: Callback<> takes nothing, Callback<A, B> takes two arguments.
#pragma once

#include <functional>

namespace CommonWorkFlow {

template <class... Args>
using Callback = std::function<void(Args...)>;

}  // namespace CommonWorkFlow
