// Tick-counted entries: keyed entries are reused on re-scheduling, fired entries removed by identity.
// A removal does not close up the list: it leaves the place empty (a pass walks on as if the list had
// been closed up), and the list is closed up once the empty places are a good share of it.
#include "core/LogicScheduler.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/GameController.h"
#include "core/TimeHelper.h"
#include "engine/Log.h"

namespace {

constexpr std::uint32_t kEmptyPlace = 0;  // keys are hashed to other values
constexpr int32_t kNeverDue = std::numeric_limits<int32_t>::max();  // the end tick of an empty place

// Keys share long prefixes and endings ("MovePlaneTrail" + a line's id + the city's name): their
// length, first eight and last eight characters, mixed, tell nearly all of them apart in a few steps.
std::uint32_t Fingerprint(const std::string& key) {
    const std::size_t n = key.size();
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, key.data(), std::min<std::size_t>(n, 8));
    if (n > 8) std::memcpy(&tail, key.data() + n - 8, 8);
    std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ (n * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    const auto f = static_cast<std::uint32_t>(h ^ (h >> 32));
    return f == kEmptyPlace ? 1u : f;
}

// The first place at or after `from` holding `f`, or the end: four at a time.
std::size_t FindFingerprint(const std::vector<std::uint32_t>& all, std::uint32_t f, std::size_t from) {
    const std::size_t n = all.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(f));
    for (; i + 4 <= n; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(all.data() + i));
        if (const int hit = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted)))) return i + static_cast<std::size_t>(__builtin_ctz(hit));
    }
#endif
    for (; i < n; ++i)
        if (all[i] == f) return i;
    return n;
}

// The first place at or after `from` due at tick `now`, or the end: four at a time.
std::size_t FindDue(const std::vector<int32_t>& due, int32_t now, std::size_t from) {
    const std::size_t n = due.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i later = _mm_set1_epi32(now);
    for (; i + 4 <= n; i += 4) {
        // due <= now is "not now < due".
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(due.data() + i));
        const int notYet = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(later, four)));
        if (notYet != 0xF) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(~notYet & 0xF)));
    }
#endif
    for (; i < n; ++i)
        if (due[i] <= now) return i;
    return n;
}

}  // namespace

std::size_t LogicScheduler::FindKey(const std::string& key, std::uint32_t& fingerprint) {
    // A job re-scheduling itself as it fires: a key has one entry, so when that entry stands only
    // where the pass is, that is the first place of the key.
    if (passing_ && FiringOnlyAtCursor() && tempScheduleUnit->key == key) {
        fingerprint = fingerprints_[cursor_];
        return cursor_;
    }
    // The fingerprints stand beside the entries in the same order: the scan reads them instead of
    // every entry, and compares a key only where its fingerprint matches.
    const std::uint32_t f = fingerprint = Fingerprint(key);
    for (std::size_t i = FindFingerprint(fingerprints_, f, 0); i < fingerprints_.size(); i = FindFingerprint(fingerprints_, f, i + 1))
        if (mScheduleList[i]->key == key) return i;
    return mScheduleList.size();
}

void LogicScheduler::Append(ScheduleUnitPtr unit, std::uint32_t fingerprint) {
    fingerprints_.push_back(fingerprint);
    due_.push_back(unit->endFrameIndex);
    ++unit->places;
    mScheduleList.push_back(std::move(unit));
}

void LogicScheduler::EraseAt(std::size_t index) {
    --mScheduleList[index]->places;
    mScheduleList[index].reset();
    fingerprints_[index] = kEmptyPlace;
    due_[index] = kNeverDue;
    if (holes_++ == 0 || index < firstHole_) firstHole_ = index;
    if (passing_ && index <= cursor_) ++removedUpTo_;
    if (!passing_) Compact();
}

void LogicScheduler::Compact() {
    // Closing up moves every entry after the first empty place: done once the empty places are as
    // many as a quarter of the list, each removal costs a few moves at most.
    if (holes_ == 0 || holes_ * 4 < mScheduleList.size()) return;
    std::size_t kept = firstHole_;
    for (std::size_t i = firstHole_; i < mScheduleList.size(); ++i) {
        if (!mScheduleList[i]) continue;
        // The place at kept is empty: a swap moves the entry in without touching its count.
        mScheduleList[kept].swap(mScheduleList[i]);
        fingerprints_[kept] = fingerprints_[i];
        due_[kept] = due_[i];
        ++kept;
    }
    mScheduleList.resize(kept);
    fingerprints_.resize(kept);
    due_.resize(kept);
    holes_ = 0;
}

void LogicScheduler::SetEnd(const ScheduleUnitPtr& unit, std::size_t at, int32_t end) {
    unit->endFrameIndex = end;
    if (unit->places == 1) {
        due_[at] = end;
        return;
    }
    for (std::size_t i = at; i < mScheduleList.size(); ++i)
        if (mScheduleList[i] == unit) due_[i] = end;
}

bool LogicScheduler::FiringOnlyAtCursor() const {
    return tempScheduleUnit && tempScheduleUnit->places == 1 && mScheduleList[cursor_] == tempScheduleUnit;
}

LogicScheduler::LogicScheduler(GameController* owner) : mapInstance(owner) {}

int LogicScheduler::Pending(const std::string& key) const {
    return static_cast<int>(std::count_if(mScheduleList.begin(), mScheduleList.end(), [&](const ScheduleUnitPtr& u) { return u && u->key == key; }));
}

std::size_t LogicScheduler::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(mScheduleList.begin(), mScheduleList.end(), [](const ScheduleUnitPtr& u) { return u != nullptr; }));
}

const LogicScheduler::ScheduleUnit* LogicScheduler::FirstEntry(const std::string& key) const {
    auto it = std::find_if(mScheduleList.begin(), mScheduleList.end(), [&](const ScheduleUnitPtr& u) { return u && u->key == key; });
    return it == mScheduleList.end() ? nullptr : it->get();
}

int32_t LogicScheduler::OwnerTick() {
    if (!mapInstance) mapInstance = GameController::_instance;
    return mapInstance ? mapInstance->logicLoopIndex() : 0;
}

void LogicScheduler::Schedule(CommonWorkFlow::Callback<> callback, float delay, const std::string& key) {
    if (!callback) return;
    ScheduleUnitPtr unit;
    const int32_t end = OwnerTick() + TimeHelper::TotalCaculateLogicFrameCount(delay);
    std::uint32_t fingerprint = 0;
    if (key.empty()) {
        fingerprint = Fingerprint(key);
    } else {
        // The first place of the key is the first place of its entry.
        const std::size_t at = FindKey(key, fingerprint);
        if (at < mScheduleList.size()) {
            unit = mScheduleList[at];
            SetEnd(unit, at, end);
        }
    }
    if (!unit) {
        unit = std::make_shared<ScheduleUnit>();
        unit->endFrameIndex = end;
    }
    unit->callback = std::move(callback);
    unit->key = key;
    // A reused entry still in the list now stands in it twice; the pass removes one after firing.
    Append(std::move(unit), fingerprint);
}

void LogicScheduler::UnSchedule(const std::string& key) {
    if (key.empty()) return;
    const std::size_t at = FindKey(key);
    if (at < mScheduleList.size()) EraseAt(at);
}

void LogicScheduler::OnLoginLoop(int32_t /*logicFrameIndex*/) {
    if (passing_) {
        engine::Log::Warning("LogicScheduler: a pass started from inside a pass is skipped");
        return;
    }
    passing_ = true;
    // Closed up however the pass ends, a failure that escapes it included.
    struct EndOfPass {
        LogicScheduler& s;
        ~EndOfPass() {
            s.tempScheduleUnit.reset();
            s.passing_ = false;
            s.Compact();
        }
    } endOfPass{*this};
    currLogicLoopIndex = OwnerTick();
    for (std::size_t i = FindDue(due_, currLogicLoopIndex, 0); i < mScheduleList.size(); i = FindDue(due_, currLogicLoopIndex, i)) {
        cursor_ = i;
        removedUpTo_ = 0;
        tempScheduleUnit = mScheduleList[i];
        const bool onlyHere = FiringOnlyAtCursor();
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
        // The fired entry leaves from its first place. Standing only here when it fired, it has no
        // place before the cursor (the list only grows at its end during a pass).
        if (onlyHere && mScheduleList[cursor_] == tempScheduleUnit) {
            EraseAt(cursor_);
        } else {
            auto it = std::find(mScheduleList.begin(), mScheduleList.end(), tempScheduleUnit);
            if (it != mScheduleList.end()) EraseAt(static_cast<std::size_t>(it - mScheduleList.begin()));
        }
        // Closed up, the list would have moved up by one place for every entry removed at or before
        // the cursor: the pass goes on at the entry that would now stand at the cursor's place.
        std::size_t ahead = removedUpTo_;
        i = cursor_;
        while (ahead > 0 && ++i < mScheduleList.size())
            if (mScheduleList[i]) --ahead;
    }
}
