// Alpha and input switches shared by a canvas element and everything below it.
#pragma once

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT("CanvasGroup")
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Configure(const Settings& s) override;
};

}  // namespace engine
