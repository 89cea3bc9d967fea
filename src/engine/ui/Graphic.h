// Base of canvas elements that draw: colour, material and whether they catch the pointer.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    std::shared_ptr<Material> material;  ///< none: the normal material
    bool raycastTarget = true;

    void ConfigureGraphic(const Settings& s);
};

}  // namespace engine
