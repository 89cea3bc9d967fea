// The statistics loader on any stored text: it never crashes, and what it then saves loads back to
// the same text, which the import check takes as sound.
#include "FuzzHarness.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::SavedDocument document{DBManager::kPlayerStatsKey, [] { DBManager().LoadPlayerStats(); },
                                                 &DBManager::BuildPlayerStatsText, &DBManager::PlayerStatsProblems};
    GameDataUtils::ResetToInitialValues();
    fuzzing::CheckSaveRoundTrip(document, data, size);
    return 0;
}
