// The player-data loader on any stored text: it never crashes, and what it then saves loads back
// to the same text (a repaired save is stable), which the import check takes as sound.
#include <nlohmann/json.hpp>

#include "FuzzHarness.h"
#include "engine/PlayerPrefs.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameDataUtils::ResetToInitialValues();
    GameDataUtils::_cityNameDataList = MakeSharedList<std::string>({"Map0", "Map1", "Map2"});
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("UserData", fuzzing::Text(data, size));

    DBManager db;
    db.LoadUserData();
    const std::string saved = DBManager::BuildUserDataText();
    engine::PlayerPrefs::SetString("UserData", saved);
    DBManager::damageFoundOnLoad = false;
    db.LoadUserData();
    if (DBManager::damageFoundOnLoad) fuzzing::Fail("a saved player document loads as damaged: " + saved);
    if (DBManager::BuildUserDataText() != saved) fuzzing::Fail("a saved player document does not load back the same: " + saved);
    if (!DBManager::UserDataProblems(nlohmann::json::parse(saved)).empty()) fuzzing::Fail("the import check refuses a saved document");
    return 0;
}
