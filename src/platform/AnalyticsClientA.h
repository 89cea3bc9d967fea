// Analytics client A: the level-start and level-finish reports that the panels send directly.
#pragma once

#include <string>

class AnalyticsClientA {
public:
    /// "Level-<n>" started.
    static void StartLevel(const std::string& levelName);
    /// "Level-<n>" finished.
    static void FinishLevel(const std::string& levelName);
};
