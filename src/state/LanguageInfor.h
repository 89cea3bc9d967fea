// The texts of the current language, by text key.
#pragma once

#include "state/SharedList.h"

#include <string>

struct LanguageInfor {
    SharedDict<std::string, std::string> UnitStr;  ///< text key -> text; null until a language is loaded
};
