// The native layer's object as the bridge sees it: instance methods called by name with text
// arguments, and text fields read by name. The desktop layer implements it; tests script their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

class NativeObject {
public:
    virtual ~NativeObject() = default;
    /// Calls the instance method `method` with `args`; its text result, empty for methods without
    /// one. An unknown method is the layer's own error: logged, with an empty result.
    virtual std::string Call(const std::string& method, const std::vector<std::string>& args) = 0;
    /// A text field of the object; none when it has no such field.
    virtual std::optional<std::string> GetField(const std::string& name) = 0;
};
