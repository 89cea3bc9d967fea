// Tells the player what became of the save: at start-up, whether a damaged store was repaired with
// the progress or without it; after each save, that progress cannot be written and why (again every
// few saves while it lasts), and that saving works again.
#pragma once

#include <optional>

#include "engine/PlayerPrefs.h"

class SaveWatch {
public:
    /// Failed saves between two notices of the same cause (ten autosaves: five minutes of play).
    static constexpr int kRemindEverySaves = 10;

    /// Raises the notice of what loading found (a repaired store, damaged documents), if anything.
    static void AfterLoad();
    /// Raises the notice of how the save just made went, when the player should hear of it.
    static void AfterSave();
    /// Forgets what was seen (a new game scene).
    static void Reset();

private:
    static inline std::optional<engine::WriteTrouble> failing_;  ///< the cause told to the player
    static inline int failedSaves_ = 0;                          ///< failed saves since it was told
};
