// Factories of the design-time components.
#include "tools/ToolComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Mesh.h"
#include "tools/BezierBase.h"
#include "tools/PathCreator.h"
#include "tools/PathPlacer.h"
#include "tools/RenderingController.h"
#include "tools/TerrainGenerator.h"
#include "tools/WaveGenerator.h"

// Registers the factories of the path tool's components one by one, so it must run before a
// template or scene that carries them is loaded.
void RegisterToolComponents() {
    engine::ComponentRegistry::Register<PathCreator>();
    engine::ComponentRegistry::Register<PathPlacer>();
    engine::ComponentRegistry::Register<RenderingController>();
    engine::ComponentRegistry::Register<TerrainGenerator>();
    engine::ComponentRegistry::Register<WaveGenerator>();
    engine::ComponentRegistry::Register<CommonWorkFlow::BezierBase>();
    // The mesh filter is an engine type that may already be registered under this name, so it is
    // added just when the name is still free.
    if (!engine::ComponentRegistry::Has(engine::MeshFilter::kTypeName))
        engine::ComponentRegistry::Register<engine::MeshFilter>();
}
