// Placeholder until the panel is built.
#include "ui/panels/UITurnOnCityPanel.h"

void UITurnOnCityPanel::OnShow() {}
