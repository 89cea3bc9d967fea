// How a newly opened panel treats the panel that was on top.
#pragma once

namespace CommonWorkFlow::UIBase {

enum class OpenPanelType {
    Open_Mul = 0,                  ///< the old panel is pushed and hidden
    Open_Single = 1,               ///< pushed and hidden, then the stack is cleared
    Open_Single_WithFunction = 2,  ///< the old panel is left as it is and forgotten
    Open_NotDisable = 3,           ///< pushed, and stays visible underneath
};

}  // namespace CommonWorkFlow::UIBase
