// The example list fills itself from its table.
#include "ui/scroll/example/ExampleTableController.h"

#include "ui/scroll/example/ExampleTable.h"

namespace CommonWorkFlow {

void ExampleTableController::Configure(const engine::Settings& s) {
    BaseController<ExampleItem>::Configure(s);
    table = engine::ReadString(s, "table", table);
}

void ExampleTableController::Start() { SetCellData(ExampleTable::Load(table).items); }

}  // namespace CommonWorkFlow
