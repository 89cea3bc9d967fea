// A data item of the scroll-list example: one name.
#pragma once

#include <string>

namespace CommonWorkFlow {

struct ExampleItem {
    std::string name;
};

}  // namespace CommonWorkFlow
