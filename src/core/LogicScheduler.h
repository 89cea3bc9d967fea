// The one scheduler of waits and repeats, counted in logic ticks read from the game object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Callback.h"

class GameController;

class LogicScheduler {
public:
    /// A pending entry; the same object may stand in the list more than once.
    struct ScheduleUnit {
        int32_t endFrameIndex = 0;  ///< tick index at or after which the entry fires
        CommonWorkFlow::Callback<> callback;
        std::string key;            ///< empty for anonymous entries
        int places = 0;             ///< places the scheduler gave it in the list and has not taken back
    };
    using ScheduleUnitPtr = std::shared_ptr<ScheduleUnit>;

    explicit LogicScheduler(GameController* owner = nullptr);

    void Schedule(CommonWorkFlow::Callback<> callback, float delay, const std::string& key);
    void UnSchedule(const std::string& key);
    /// One pass; the game object calls it once per frame with its tick index.
    void OnLoginLoop(int32_t logicFrameIndex);

    /// Places in the list held under `key` (an entry may stand in it more than once).
    int Pending(const std::string& key) const;
    /// Places in the list, all keys together.
    std::size_t PendingCount() const;
    /// The entry at the first place of `key`, or null.
    const ScheduleUnit* FirstEntry(const std::string& key) const;

    int32_t currLogicLoopIndex = 0;         ///< tick index of the pass in progress
    GameController* mapInstance = nullptr;  ///< whose tick counter is read
    ScheduleUnitPtr tempScheduleUnit;       ///< entry being examined by the pass

private:
    std::vector<ScheduleUnitPtr> mScheduleList;  ///< pending entries in append order (removed ones are left empty until enough are)
    int32_t OwnerTick();
    /// Index of the first entry under `key`, or the list's size.
    std::size_t FindKey(const std::string& key) {
        std::uint32_t fingerprint;
        return FindKey(key, fingerprint);
    }
    /// The same, telling the key's fingerprint too.
    std::size_t FindKey(const std::string& key, std::uint32_t& fingerprint);
    /// Appends an entry whose key has that fingerprint.
    void Append(ScheduleUnitPtr unit, std::uint32_t fingerprint);
    void EraseAt(std::size_t index);
    /// Drops the places left empty once they are a good share of the list.
    void Compact();
    /// During a pass: the entry firing stands in the list at the cursor and nowhere else.
    bool FiringOnlyAtCursor() const;
    /// A hash of each entry's key, beside the entry in list order (zero for an empty place).
    std::vector<std::uint32_t> fingerprints_;
    /// Each place's endFrameIndex beside the entry in list order (the largest tick for an empty
    /// place): a pass reads these to find what is due, not every entry.
    std::vector<int32_t> due_;
    /// Gives the entry's new end tick to every place where it stands.
    void SetEnd(const ScheduleUnitPtr& unit, std::size_t at, int32_t end);
    bool passing_ = false;         ///< inside OnLoginLoop
    std::size_t cursor_ = 0;       ///< place of the entry firing
    std::size_t removedUpTo_ = 0;  ///< entries removed at or before the cursor while it fires
    std::size_t holes_ = 0;        ///< places left empty
    std::size_t firstHole_ = 0;    ///< the first of them
};
