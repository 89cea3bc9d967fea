// Progress is saved every 30 seconds of play, so a killed game loses at most half a minute.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"

namespace {

class AutoSaveTest : public testsupport::EngineFixture {};

std::string SavedMoney() {
    auto doc = nlohmann::json::parse(engine::PlayerPrefs::GetString("UserData", "{}"), nullptr, false);
    return doc.is_object() && doc.contains("currentMoney") && doc["currentMoney"].is_string() ? doc["currentMoney"].get<std::string>() : "";
}

TEST_F(AutoSaveTest, PlaySavesEveryThirtySecondsOfTheClock) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    for (int i = 0; i < 300 && engine::SceneManager::activeSceneIndex() != 1; ++i) Frames(1);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), 1);
    ASSERT_NE(GameController::_instance, nullptr);
    GameController* gc = GameController::_instance;

    // Run to just after a save, then change the money and watch the next one take it.
    while (gc->CurrentTime() % GameController::kAutoSaveSeconds != 1) Frames(1);
    GameDataUtils::_userData.currentMoney = BigInteger::Parse("987654321987654321");
    int started = gc->CurrentTime();
    while (gc->CurrentTime() < started + GameController::kAutoSaveSeconds - 2) Frames(60);
    EXPECT_NE(SavedMoney(), "987654321987654321");
    while (gc->CurrentTime() % GameController::kAutoSaveSeconds != 0) Frames(1);
    EXPECT_EQ(SavedMoney(), GameDataUtils::_userData.currentMoney.ToString());
}

}  // namespace
