// Opening a shared library when its first user needs it, so a run that never draws text, decodes a
// picture or sends a request does not pay for loading it (and the libraries behind it) at start.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

/// Opens the first of `names` that loads (the names the library goes by on the systems we build
/// for); none when none does, logged as an error that says which library (`what`) is missing.
void* OpenSharedLibrary(std::initializer_list<const char*> names, const std::string& what);

/// Looks a function up by name; none when it is missing.
void* SharedLibraryFunction(void* handle, const char* name);

/// Takes the functions of an opened library one by one; the first one missing is logged (the
/// library is too old for the game) and the rest are not looked for.
class FunctionTable {
public:
    FunctionTable(void* handle, std::string what) : handle_(handle), what_(std::move(what)) {}

    template <typename F>
    FunctionTable& Take(const char* name, F& out) {
        if (!complete_) return *this;
        out = reinterpret_cast<F>(SharedLibraryFunction(handle_, name));
        if (!out) Missing(name);
        return *this;
    }
    /// Whether every function asked for was there.
    bool complete() const { return complete_; }

private:
    void Missing(const char* name);
    void* handle_;
    std::string what_;
    bool complete_ = true;
};

/// Opens a library and fills its table of functions with `fill(FunctionTable&, Table&)`; none when
/// the library or one of the functions is missing (logged). Callers keep the result in a function's
/// static, so it is opened once, by whichever thread asks first, and never unloaded.
template <typename Table, typename Fill>
const Table* OpenTable(std::initializer_list<const char*> names, const std::string& what, Fill fill) {
    void* handle = OpenSharedLibrary(names, what);
    if (!handle) return nullptr;
    static Table table;
    FunctionTable t(handle, what);
    fill(t, table);
    return t.complete() ? &table : nullptr;
}

}  // namespace engine
