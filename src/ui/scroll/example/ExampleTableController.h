// The scroll-list example's list: before its first frame it shows the items of its table.
#pragma once

#include <string>

#include "ui/scroll/BaseController.h"
#include "ui/scroll/example/ExampleItem.h"

namespace CommonWorkFlow {

class ExampleTableController : public BaseController<ExampleItem> {
    ENGINE_COMPONENT("ExampleTableController")
public:
    std::string table = "Configs/ExampleTable";  ///< resource path of the data asset

    void Configure(const engine::Settings& s) override;
    void Start() override;
};

}  // namespace CommonWorkFlow
