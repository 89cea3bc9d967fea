// The player-data loader on any stored text: it never crashes, and what it then saves loads back
// to the same text (a repaired save is stable), which the import check takes as sound.
#include "FuzzHarness.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::SavedDocument document{"UserData", [] { DBManager().LoadUserData(); }, &DBManager::BuildUserDataText, &DBManager::UserDataProblems};
    GameDataUtils::ResetToInitialValues();
    GameDataUtils::_cityNameDataList = MakeSharedList<std::string>({"Map0", "Map1", "Map2"});
    fuzzing::CheckSaveRoundTrip(document, data, size);
    return 0;
}
