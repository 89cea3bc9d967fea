// Placeholder until the panel is built.
#include "ui/panels/UIInvestmentPanel.h"

void UIInvestmentPanel::OnShow() {}
