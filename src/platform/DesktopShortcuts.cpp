// Desktop keys.
#include "platform/DesktopShortcuts.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/MSoundManager.h"

// Turns a press of M into a switch of all sound; the remembered global volume decides the
// direction, and only exactly 1 counts as on.
void DesktopShortcuts::Update() {
    using CommonWorkFlow::SoundManager::MSoundManager;
    if (!engine::Input::GetKeyDown('m')) return;
    if (MSoundManager::isAllVolumeOn()) {
        MSoundManager::StopAllSound();
        engine::Log::Info("sound off");
    } else {
        MSoundManager::OpenAllSound();
        engine::Log::Info("sound on");
    }
}
