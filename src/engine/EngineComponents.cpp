// The host layer's component types, by the names templates use, and the canvas input they rely on.
#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Mesh.h"
#include "engine/render/Animation.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"

namespace engine {

// Fills the ComponentRegistry table with a factory for each listed type and then installs the
// canvas input. Each Register call files a default-constructing factory under the type's own
// kTypeName, which is the string ComponentRegistry::Create later looks up. The call must therefore
// come before anything creates these components by name, since an unregistered name yields null.
// The order of the lines does not matter as long as the names differ.
void RegisterEngineComponents() {
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<TextMesh>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<TrailRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<Animation>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ToggleGroup>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<EventTrigger>();
    ComponentRegistry::Register<RectMask2D>();
    ComponentRegistry::Register<Mask>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<CircleCollider2D>();
    ComponentRegistry::Register<MeshRenderer>();
    // Add overwrites an existing entry, so the check keeps a MeshFilter factory that was
    // registered earlier under the same name. The other types have no such check: calling this
    // function after registering a replacement for one of them would put the engine's own factory
    // back.
    if (!ComponentRegistry::Has(MeshFilter::kTypeName)) ComponentRegistry::Register<MeshFilter>();
    // The canvas's pointer handling runs every frame wherever the engine's components are in use.
    CanvasInput::Install();
}

}  // namespace engine
