// Tick-counted entries: keyed entries are reused on re-scheduling, fired entries removed by identity.
#include "core/LogicScheduler.h"

#include <algorithm>
#include <exception>

#include "core/GameController.h"
#include "core/TimeHelper.h"
#include "engine/Log.h"

namespace {

// Keys share long prefixes ("MovePlaneTrail" + a plane's id) and differ at the end: their length and
// last four characters tell most of them apart.
std::uint64_t Fingerprint(const std::string& key) {
    std::uint64_t tail = 0;
    const std::size_t n = std::min<std::size_t>(key.size(), 4);
    for (std::size_t i = 0; i < n; ++i) tail = (tail << 8) | static_cast<unsigned char>(key[key.size() - 1 - i]);
    return (static_cast<std::uint64_t>(key.size()) << 32) | tail;
}

}  // namespace

std::size_t LogicScheduler::FindKey(const std::string& key) {
    // The fingerprints stand beside the entries in the same order: the scan reads them instead of
    // every entry, and compares a key only where its fingerprint matches.
    if (fingerprints_.size() != mScheduleList.size()) {
        fingerprints_.clear();
        for (const auto& u : mScheduleList) fingerprints_.push_back(Fingerprint(u->key));
    }
    const std::uint64_t f = Fingerprint(key);
    for (std::size_t i = 0; i < fingerprints_.size(); ++i)
        if (fingerprints_[i] == f && mScheduleList[i]->key == key) return i;
    // A key not seen (new keys only, so this is rare): the entries themselves have the last word, in
    // case the list was edited from outside.
    auto it = std::find_if(mScheduleList.begin(), mScheduleList.end(), [&](const ScheduleUnitPtr& u) { return u->key == key; });
    if (it == mScheduleList.end()) return mScheduleList.size();
    fingerprints_.clear();  // out of step: made again on the next look-up
    return static_cast<std::size_t>(it - mScheduleList.begin());
}

void LogicScheduler::Append(ScheduleUnitPtr unit) {
    const bool inStep = fingerprints_.size() == mScheduleList.size();
    const std::uint64_t f = Fingerprint(unit->key);
    mScheduleList.push_back(std::move(unit));
    if (inStep) fingerprints_.push_back(f);
}

void LogicScheduler::EraseAt(std::size_t index) {
    const bool inStep = fingerprints_.size() == mScheduleList.size();
    mScheduleList.erase(mScheduleList.begin() + static_cast<std::ptrdiff_t>(index));
    if (inStep) fingerprints_.erase(fingerprints_.begin() + static_cast<std::ptrdiff_t>(index));
}

LogicScheduler::LogicScheduler(GameController* owner) : mapInstance(owner) {}

int32_t LogicScheduler::OwnerTick() {
    if (!mapInstance) mapInstance = GameController::_instance;
    return mapInstance ? mapInstance->logicLoopIndex() : 0;
}

void LogicScheduler::Schedule(CommonWorkFlow::Callback<> callback, float delay, const std::string& key) {
    if (!callback) return;
    ScheduleUnitPtr unit;
    if (!key.empty()) {
        const std::size_t at = FindKey(key);
        if (at < mScheduleList.size()) unit = mScheduleList[at];
    }
    if (!unit) unit = std::make_shared<ScheduleUnit>();
    unit->endFrameIndex = OwnerTick() + TimeHelper::TotalCaculateLogicFrameCount(delay);
    unit->callback = std::move(callback);
    unit->key = key;
    // A reused entry still in the list now stands in it twice; the pass removes one after firing.
    Append(std::move(unit));
}

void LogicScheduler::UnSchedule(const std::string& key) {
    if (key.empty()) return;
    const std::size_t at = FindKey(key);
    if (at < mScheduleList.size()) EraseAt(at);
}

void LogicScheduler::OnLoginLoop(int32_t /*logicFrameIndex*/) {
    currLogicLoopIndex = OwnerTick();
    std::size_t i = 0;
    while (i < mScheduleList.size()) {
        if (currLogicLoopIndex < mScheduleList[i]->endFrameIndex) {
            ++i;
            continue;
        }
        tempScheduleUnit = mScheduleList[i];
        // The callback runs from a local: re-scheduling its own entry replaces the entry's callback
        // while it runs. Unless it was replaced, it goes back for a second occurrence of the entry.
        CommonWorkFlow::Callback<> callback = std::move(tempScheduleUnit->callback);
        tempScheduleUnit->callback = nullptr;
        if (callback) {
            try {
                callback();
            } catch (const std::exception& e) {
                engine::Log::Error("scheduled job '" + tempScheduleUnit->key + "' failed: " + e.what());
            }
            if (!tempScheduleUnit->callback) tempScheduleUnit->callback = std::move(callback);
        }
        auto it = std::find(mScheduleList.begin(), mScheduleList.end(), tempScheduleUnit);
        if (it != mScheduleList.end()) EraseAt(static_cast<std::size_t>(it - mScheduleList.begin()));
    }
    tempScheduleUnit.reset();
}
