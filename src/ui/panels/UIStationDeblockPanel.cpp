// Placeholder until the panel is built.
#include "ui/panels/UIStationDeblockPanel.h"

void UIStationDeblockPanel::OnShow(int /*_stationID*/) {}
