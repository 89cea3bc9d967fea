// The choice of the save notice; the notice itself is SaveNotice.
#include "core/SaveWatch.h"

#include <algorithm>
#include <filesystem>

#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/widgets/SaveNotice.h"

namespace {

// Turns the outcome of loading and saving into notices for the player. AfterLoad judges a start-up
// repair from the user data already in memory, so that data must be loaded before it runs.
// AfterSave compares the current write problem with the cause last told, kept in failing_, while
// failedSaves_ spaces out the repeats.
const char* NoticeOf(engine::WriteTrouble cause) {
    switch (cause) {
        case engine::WriteTrouble::Folder: return SaveNotice::kFolderKey;
        case engine::WriteTrouble::DiskFull: return SaveNotice::kDiskFullKey;
        case engine::WriteTrouble::ReadOnlyFile: return SaveNotice::kReadOnlyKey;
        case engine::WriteTrouble::Other: break;
    }
    return SaveNotice::kFailedKey;
}

}  // namespace

void SaveWatch::AfterLoad() {
    if (const auto& repair = engine::PlayerPrefs::lastRecovery()) {
        // Progress came back when the player document was carried over and what loaded from it is
        // more than a new game has.
        const auto& keys = repair->carriedKeys;
        const auto& user = GameDataUtils::_userData;
        const bool restored = std::find(keys.begin(), keys.end(), "UserData") != keys.end() && !GameDataUtils::isFirstRegister &&
                              (user.timeLifeEarnMoney > 0 || user.currentUserLevel > 1 || user.resetTimes > 0);
        SaveNotice::Raise(restored ? SaveNotice::kRepairedKey : SaveNotice::kLostKey,
                          std::filesystem::path(repair->keptAs).filename().string());
    } else if (DBManager::damageFoundOnLoad) {
        SaveNotice::Raise(SaveNotice::kTextKey);
    }
}

void SaveWatch::AfterSave() {
    const auto& problem = engine::PlayerPrefs::writeProblem();
    if (!problem) {
        // failing_ holds a value only after a failure was told, so ordinary good saves raise
        // nothing.
        if (failing_) SaveNotice::Raise(SaveNotice::kResumedKey);
        Reset();
        return;
    }
    // A new or changed cause skips the increment and is told at once. With the same cause, nine
    // failed saves stay quiet and the tenth raises the notice again.
    if (failing_ != problem->cause || ++failedSaves_ >= kRemindEverySaves) {
        SaveNotice::Raise(NoticeOf(problem->cause));
        failedSaves_ = 0;
    }
    failing_ = problem->cause;
}

void SaveWatch::Reset() {
    failing_.reset();
    failedSaves_ = 0;
}
