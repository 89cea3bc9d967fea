// A station marker of the scene with its index and label; the game sets nothing else on it.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

class MineStation : public engine::Component {
    ENGINE_COMPONENT("MineStation")
public:
    int stationIndex = 0;
    engine::Text* mineText = nullptr;  ///< the child "Text", looked up once on creation

    void Configure(const engine::Settings& s) override;
    void Awake() override;
};
