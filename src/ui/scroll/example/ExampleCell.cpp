// The example cell's label.
#include "ui/scroll/example/ExampleCell.h"

#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace CommonWorkFlow {

// Looks up the text on the child "Label" once, then writes the item's name to it; without that
// child the label stays null and updates do nothing.
void ExampleCell::Awake() {
    if (engine::Transform* t = transform()->Find("Label")) label = t->gameObject()->GetComponent<engine::Text>();
}

void ExampleCell::UpdateContent(const ExampleItem& item) {
    if (label) label->text = item.name;
}

}  // namespace CommonWorkFlow
