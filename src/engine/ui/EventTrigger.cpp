// Event-trigger delivery.
#include "engine/ui/EventTrigger.h"

namespace engine {

// Calls the listeners registered for one kind of pointer event, handing each the same data
// pointer, unless the element is not interactable.
void EventTrigger::Raise(EventTriggerType type, PointerEventData* data) {
    if (!interactable) return;
    // Iterating over a copy lets a listener add or remove entries while it runs.
    auto copy = triggers;
    for (auto& e : copy)
        if (e.eventID == type)
            for (auto& f : e.callback)
                if (f) f(data);
}

}  // namespace engine
