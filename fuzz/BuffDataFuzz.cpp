// The boost-data loader on any stored text: it never crashes, and what it then saves loads back
// to the same text.
#include <nlohmann/json.hpp>

#include "FuzzHarness.h"
#include "engine/PlayerPrefs.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

// Each run sends its input through one store key twice: first as the raw text, then as the text
// built from what the first load left in the global game data. The second load therefore sees only
// text the game itself writes, and the checks judge that load, not the input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loaded data lives in statics that outlast a run, so both it and the store are emptied;
    // otherwise a result would depend on earlier inputs.
    GameDataUtils::ResetToInitialValues();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("BuffData", fuzzing::Text(data, size));

    DBManager db;
    db.LoadBuffData();
    const std::string saved = DBManager::BuildBuffDataText();
    engine::PlayerPrefs::SetString("BuffData", saved);
    // A damaged input may have raised this flag in the first load; cleared here, it speaks for the
    // second load alone.
    DBManager::damageFoundOnLoad = false;
    db.LoadBuffData();
    if (DBManager::damageFoundOnLoad) fuzzing::Fail("a saved boost document loads as damaged: " + saved);
    if (DBManager::BuildBuffDataText() != saved) fuzzing::Fail("a saved boost document does not load back the same: " + saved);
    if (!DBManager::BuffDataProblems(nlohmann::json::parse(saved)).empty()) fuzzing::Fail("the import check refuses a saved document");
    return 0;
}
