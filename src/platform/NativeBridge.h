// The native class that the bridge opens: its static "aa" hands out the native layer's object, the
// same one on every call. On the desktop that object is the DesktopNativeLayer, made on first use.
#pragma once

#include <memory>

#include "platform/NativeObject.h"

class NativeBridge {
public:
    /// Name of the native class on the phone; kept for the log lines that name it.
    static constexpr const char* kClassName = "com.f.a.b.c.abc";

    /// The native layer's object; the desktop layer unless another one was installed.
    static std::shared_ptr<NativeObject> aa();
    /// Puts a native layer of one's own in place (tests, another platform); none: back to the desktop default.
    static void Install(std::shared_ptr<NativeObject> layer);
    /// Whether the game runs on the desktop layer (no store app to send the player to).
    static bool OnDesktop();
};
