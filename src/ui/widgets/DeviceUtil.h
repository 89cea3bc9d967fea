// Device classes from the current screen resolution.
#pragma once

#include "ui/widgets/ResolutionType.h"

class DeviceUtil {
public:
    /// Squarish screens (height / width below 1.34) are tablets or notch phones, by height; taller
    /// ones are large or small phones.
    static ResolutionType ScreenType();
    static bool UIResolutionType1136X640();
    static bool UIResolutionType768();
    /// The same rules for a given size (width, height in pixels).
    static ResolutionType ScreenType(int w, int h);
    static bool UIResolutionType1136X640(int w, int h);
    static bool UIResolutionType768(int w, int h);
};
