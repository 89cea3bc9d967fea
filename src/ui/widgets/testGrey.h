// A switch to try the grey-out on an image or text while the game runs.
#pragma once

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class testGrey : public engine::Component {
    ENGINE_COMPONENT("testGrey")
public:
    bool ontest = false;  ///< grey now
    bool isText = false;  ///< grey the text rather than the image
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Update() override;
};
