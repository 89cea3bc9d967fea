// Shared libraries opened through SDL's loader, which knows each platform's way of doing it.
#include "engine/SharedLibrary.h"

#include <SDL_loadso.h>

#include "engine/Log.h"

namespace engine {

// The browser build has the libraries linked in: browser/LinkedLibraries.cpp answers there.
#ifndef __EMSCRIPTEN__
void* OpenSharedLibrary(std::initializer_list<const char*> names, const std::string& what) {
    std::string errors;
    for (const char* name : names) {
        if (void* handle = SDL_LoadObject(name)) return handle;
        if (errors.empty()) errors = SDL_GetError();  // the first name is the usual one: its error says most
    }
    Log::Error("the " + what + " cannot be opened: " + errors);
    return nullptr;
}

void* SharedLibraryFunction(void* handle, const char* name) { return SDL_LoadFunction(handle, name); }
#endif

void FunctionTable::Missing(const char* name) {
    complete_ = false;
    Log::Error("the " + what_ + " lacks " + name + ", which the game uses; it is too old");
}

}  // namespace engine
