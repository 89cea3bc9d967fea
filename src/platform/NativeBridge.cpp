// The process's native layer object.
#include "platform/NativeBridge.h"

#include "platform/native/DesktopNativeLayer.h"

namespace {

std::shared_ptr<NativeObject>& Slot() {
    static std::shared_ptr<NativeObject> layer;
    return layer;
}

}  // namespace

std::shared_ptr<NativeObject> NativeBridge::aa() {
    auto& slot = Slot();
    // The slot is empty at first and again after Install is given none; either way the next call
    // fills it, and later calls share that object.
    if (!slot) slot = std::make_shared<DesktopNativeLayer>();
    return slot;
}

void NativeBridge::Install(std::shared_ptr<NativeObject> layer) { Slot() = std::move(layer); }

// Asking goes through aa(), so it creates the desktop layer when the slot is empty.
bool NativeBridge::OnDesktop() { return dynamic_cast<DesktopNativeLayer*>(aa().get()) != nullptr; }
