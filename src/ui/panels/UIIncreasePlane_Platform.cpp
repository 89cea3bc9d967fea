// Placeholder until the panel is built.
#include "ui/panels/UIIncreasePlane_Platform.h"

void UIIncreasePlane_Platform::OnShow(int /*Index*/) {}
