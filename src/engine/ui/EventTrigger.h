// Pointer-event listeners on a canvas element (pointer down, up, click...), entries in a list.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll };

/// What a pointer event tells its listeners.
struct PointerEventData {
    Vector2 position;  ///< screen pixels
    Vector2 delta;
};

class EventTrigger : public Component {
    ENGINE_COMPONENT("EventTrigger")
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<std::function<void(PointerEventData*)>> callback;  ///< the entry's listeners
    };
    std::vector<Entry> triggers;
    bool interactable = true;  ///< false: the element ignores the pointer

    /// Runs every listener of every entry of that kind, in order.
    void Raise(EventTriggerType type, PointerEventData* data);
};

}  // namespace engine
