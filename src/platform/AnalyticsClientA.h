// Analytics client A: started with an application key and a channel; takes the level-start and
// level-finish reports. Reports before the start are dropped.
#pragma once

#include <string>

class AnalyticsClientA {
public:
    static void Start(const std::string& appKey, const std::string& channel);
    static bool started() { return started_; }
    /// "Level-<n>" started.
    static void StartLevel(const std::string& levelName);
    /// "Level-<n>" finished.
    static void FinishLevel(const std::string& levelName);
    static void Reset() { started_ = false; }

private:
    static inline bool started_ = false;
};
