// A cell of the scroll-list example: shows the item's name in its label.
#pragma once

#include "ui/scroll/BaseCell.h"
#include "ui/scroll/example/ExampleItem.h"

namespace engine {
class Text;
}

namespace CommonWorkFlow {

class ExampleCell : public BaseCell<ExampleItem> {
    ENGINE_COMPONENT("ExampleCell")
public:
    engine::Text* label = nullptr;  ///< child "Label"

    void Awake() override;
    void UpdateContent(const ExampleItem& item) override;
};

}  // namespace CommonWorkFlow
