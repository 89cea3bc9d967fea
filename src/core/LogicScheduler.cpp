// Tick-counted entries: keyed entries are reused on re-scheduling, fired entries removed by identity.
#include "core/LogicScheduler.h"

#include <algorithm>
#include <exception>

#include "core/GameController.h"
#include "core/TimeHelper.h"
#include "engine/Log.h"

namespace {

// Keys share long prefixes ("MovePlaneTrail" + a plane's id) and differ at the end: looking at the
// last character first spares most full comparisons.
bool SameKey(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || a.back() == b.back()) && a == b;
}

}  // namespace

LogicScheduler::LogicScheduler(GameController* owner) : mapInstance(owner) {}

int32_t LogicScheduler::OwnerTick() {
    if (!mapInstance) mapInstance = GameController::_instance;
    return mapInstance ? mapInstance->logicLoopIndex() : 0;
}

void LogicScheduler::Schedule(CommonWorkFlow::Callback<> callback, float delay, const std::string& key) {
    if (!callback) return;
    ScheduleUnitPtr unit;
    if (!key.empty()) {
        auto it = std::find_if(mScheduleList.begin(), mScheduleList.end(), [&](const ScheduleUnitPtr& u) { return SameKey(u->key, key); });
        if (it != mScheduleList.end()) unit = *it;
    }
    if (!unit) unit = std::make_shared<ScheduleUnit>();
    unit->endFrameIndex = OwnerTick() + TimeHelper::TotalCaculateLogicFrameCount(delay);
    unit->callback = std::move(callback);
    unit->key = key;
    // A reused entry still in the list now stands in it twice; the pass removes one after firing.
    mScheduleList.push_back(std::move(unit));
}

void LogicScheduler::UnSchedule(const std::string& key) {
    if (key.empty()) return;
    auto it = std::find_if(mScheduleList.begin(), mScheduleList.end(), [&](const ScheduleUnitPtr& u) { return SameKey(u->key, key); });
    if (it != mScheduleList.end()) mScheduleList.erase(it);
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
        if (it != mScheduleList.end()) mScheduleList.erase(it);
    }
    tempScheduleUnit.reset();
}
