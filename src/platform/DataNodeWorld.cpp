// The world components a pooled node carries; each world actor adds its lookup here as it lands.
#include "platform/DataNode.h"

namespace CommonWorkFlow {

void FillWorldComponents(DataNode& /*node*/, engine::GameObject* /*obj*/) {}

}  // namespace CommonWorkFlow
