// The first city's first tower in the real 540 x 960 window, by clicks: where the tower, its speed
// area and its plane panel's parts are, earning by taps on the speed area, and buying the next plane
// of the first type in the tower's panel.
#pragma once

#include <gtest/gtest.h>

#include "support/WindowSession.h"

namespace testsupport {

/// A window pixel.
struct Point {
    int x, y;
};

/// The window pixel of a world point: the first city's camera at rest over (0, 1), 960 / 14 pixels a
/// unit (the camera's half height is 7).
Point WorldPixel(float x, float y);
/// The window pixel of a point of the 1080 x 1920 canvas (origin in the middle), shown at half size.
Point CanvasPixel(float x, float y);

extern const Point kFirstTower;       ///< the first tower of the first city
extern const Point kFirstSpeedArea;   ///< inside its speed area, clear of the tower
extern const Point kFirstBuyButton;   ///< the plane panel's first buy button
extern const Point kFirstBuyFace;     ///< that button's face beside its text
extern const Point kPlanePanelClose;  ///< the plane panel's close button
constexpr Box kPanelBody{60, 200, 420, 560};  ///< a panel's body over the map
constexpr Box kMoneyFigure{170, 92, 220, 46};  ///< the money figure on the top bar
constexpr Box kFirstPlaneRow{260, 440, 240, 80};  ///< the first plane's buy button and its price

/// Whether the picture is clearly green at `p`.
bool Green(const Shot& s, Point p);

/// Taps the first tower's speed area `taps` times, each once the money figure has moved on from what
/// it showed at the one before.
::testing::AssertionResult EarnBySpeedTaps(WindowSession& s, int taps);
/// Opens the first tower's plane panel, waits until the next plane of the first type is affordable,
/// buys it and closes the panel again; `name` prefixes the pictures.
::testing::AssertionResult BuyFirstPlane(WindowSession& s, const std::string& name = "plane");

}  // namespace testsupport
