// The data asset of the scroll-list example: a JSON resource {"items": [{"name": ...}, ...]}.
#pragma once

#include <string_view>
#include <vector>

#include "ui/scroll/example/ExampleItem.h"

namespace CommonWorkFlow {

struct ExampleTable {
    std::vector<ExampleItem> items;

    /// Reads the asset at a resource path; an unreadable asset is logged and gives no items.
    static ExampleTable Load(std::string_view path);
};

}  // namespace CommonWorkFlow
