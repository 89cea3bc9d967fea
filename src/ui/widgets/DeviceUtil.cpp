// Device class rules.
#include "ui/widgets/DeviceUtil.h"

#include "engine/Input.h"

// Sorts a screen size into device classes by height over width, then by pixel height, and answers
// two layout questions from the result. The overloads without arguments pass on the current screen
// size. A zero width counts as ratio 0, which avoids the division: 1536 x 2048 gives 1.33 and the
// tablet class, 750 x 1334 gives 1.78 and the small phone class.
ResolutionType DeviceUtil::ScreenType(int w, int h) {
    const float ratio = w != 0 ? static_cast<float>(h) / static_cast<float>(w) : 0.0f;
    if (ratio < 1.34f) return h <= 1024 ? ResolutionType::Screen_Large_IphoneX : ResolutionType::Screen_Large_Ipad;
    return h < 1335 ? ResolutionType::Screen_Small : ResolutionType::Screen_Large;
}

bool DeviceUtil::UIResolutionType1136X640(int w, int h) {
    // Whole multiples pass without a class test: 2272 x 1280 is accepted here, though its ratio of
    // 0.56 puts it outside the two phone classes.
    if (w % 1136 == 0 && h % 640 == 0) return true;
    if (w % 1024 != 0 || h % 768 != 0) {
        ResolutionType t = ScreenType(w, h);
        return t == ResolutionType::Screen_Large || t == ResolutionType::Screen_Small;
    }
    return false;
}

bool DeviceUtil::UIResolutionType768(int w, int h) {
    ResolutionType t = ScreenType(w, h);
    if (t == ResolutionType::Screen_Large_Ipad || t == ResolutionType::Screen_Small_Ipad) return true;
    return t == ResolutionType::Screen_Notscale && h >= 768;
}

ResolutionType DeviceUtil::ScreenType() { return ScreenType(engine::Screen::width(), engine::Screen::height()); }

bool DeviceUtil::UIResolutionType1136X640() {
    return UIResolutionType1136X640(engine::Screen::width(), engine::Screen::height());
}

bool DeviceUtil::UIResolutionType768() { return UIResolutionType768(engine::Screen::width(), engine::Screen::height()); }
