// Earning and buying at the first tower by clicks in the real window.
#include "support/FirstTowerClicks.h"

#include <string>

namespace testsupport {

namespace {
constexpr float kPixelsPerUnit = 960.0f / 14.0f;
}  // namespace

Point WorldPixel(float x, float y) {
    return {static_cast<int>(270.0f + x * kPixelsPerUnit), static_cast<int>(480.0f - (y - 1.0f) * kPixelsPerUnit)};
}

Point CanvasPixel(float x, float y) { return {static_cast<int>(270.0f + x * 0.5f), static_cast<int>(480.0f - y * 0.5f)}; }

// Where the first tower stands in the scene, and the plane panel's parts in its template.
const Point kFirstTower = WorldPixel(-1.9f, -1.85f);
const Point kFirstSpeedArea = WorldPixel(-1.1f, -2.35f);
const Point kFirstBuyButton = CanvasPixel(250, 4);  // Content (0, -200) + row (0, 240) + button (250, -36)
const Point kFirstBuyFace = CanvasPixel(150, -26);
const Point kPlanePanelClose = CanvasPixel(418, 548);

bool Green(const Shot& s, Point p) {
    int r = 0, g = 0, b = 0;
    s.At(p.x, p.y, r, g, b);
    return g > r + 40 && g > b + 20;
}

::testing::AssertionResult EarnBySpeedTaps(WindowSession& s, int taps) {
    // Every tap speeds the tower's planes up for three seconds.
    for (int i = 0; i < taps; ++i) {
        const Shot now = s.Screenshot("earning.png");
        if (!s.Click(kFirstSpeedArea.x, kFirstSpeedArea.y)) return ::testing::AssertionFailure() << "xdotool could not tap";
        const Seen earned = s.WaitForShot("earning.png", [&](const Shot& shot) { return Difference(now, shot, kMoneyFigure) > 0.02; });
        if (!earned.met)
            return ::testing::AssertionFailure() << "the money figure did not change within " << earned.seconds << " s of tap " << i + 1;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuyFirstPlane(WindowSession& s, const std::string& name) {
    const Shot map = s.Screenshot(name + "-map.png");
    if (!s.Click(kFirstTower.x, kFirstTower.y)) return ::testing::AssertionFailure() << "xdotool could not click the tower";
    const Seen opened = s.WaitForChange(map, kPanelBody, 0.3, name + "-panel.png");
    if (!opened.met)
        return ::testing::AssertionFailure() << "the click on the tower opened no panel that held still within " << opened.seconds << " s";
    // The button turns green once the next plane is affordable; the panel keeps the map earning.
    const Seen affordable = s.WaitForShot(name + "-button.png", [](const Shot& shot) { return Green(shot, kFirstBuyFace); }, 120.0);
    if (!affordable.met)
        return ::testing::AssertionFailure() << "the first plane's button did not turn green within " << affordable.seconds << " s";
    if (!s.Click(kFirstBuyButton.x, kFirstBuyButton.y)) return ::testing::AssertionFailure() << "xdotool could not click the button";
    const Seen bought = s.WaitForChange(affordable.shot, kFirstPlaneRow, 0.02, name + "-bought.png");
    if (!bought.met)
        return ::testing::AssertionFailure() << "the first plane's row did not change within " << bought.seconds << " s of the purchase";
    if (!s.Click(kPlanePanelClose.x, kPlanePanelClose.y)) return ::testing::AssertionFailure() << "xdotool could not close the panel";
    // The map moves on under the panel: wait for the change, not for stillness.
    const Seen closed = s.WaitForShot(name + "-closed.png", [&](const Shot& shot) { return Difference(opened.shot, shot, kPanelBody) > 0.3; });
    if (!closed.met) return ::testing::AssertionFailure() << "the close button left the panel up (" << closed.seconds << " s)";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
