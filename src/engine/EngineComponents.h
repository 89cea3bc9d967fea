// Registers the host layer's own component types under their names.
#pragma once

namespace engine {
void RegisterEngineComponents();
}
