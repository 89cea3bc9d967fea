// Every save notice on the running game's screen in all nine languages: each text, with the longest
// name a kept-aside store gets, fits its strip and shows no boxes. Pictures land in <build dir>/pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "state/GameDataUtils.h"
#include "support/PanelPictures.h"
#include "ui/widgets/SaveNotice.h"
#include "world/WorldFixture.h"

namespace {

class SaveNoticeTextsTest : public worldtest::WorldFixture {};

TEST_F(SaveNoticeTextsTest, EveryNoticeFitsInEveryLanguage) {
    testsupport::PanelPictures pictures;
    StartGame();
    Run(1.0f);
    const std::string kept = "prefs.sqlite3.broken-20270102-161503-12";
    for (const char* key : {SaveNotice::kTextKey, SaveNotice::kRepairedKey, SaveNotice::kLostKey, SaveNotice::kFolderKey,
                            SaveNotice::kDiskFullKey, SaveNotice::kReadOnlyKey, SaveNotice::kFailedKey, SaveNotice::kResumedKey}) {
        SCOPED_TRACE(key);
        std::string picture = std::string("SaveNotice-") + key;
        for (char& c : picture)
            if (c == ' ') c = '-';
        EXPECT_TEXTS_FIT(pictures.ShootAll(picture, [&]() -> engine::GameObject* {
            SaveNotice::Raise(key, kept);
            engine::GameObject* notice = SaveNotice::ShowRaised();
            EXPECT_NE(SaveNotice::Text(key, kept), key) << GameDataUtils::CurrentLanguage << ": the key has no text";
            if (std::string(key) == SaveNotice::kRepairedKey || std::string(key) == SaveNotice::kLostKey)
                EXPECT_NE(SaveNotice::Text(key, kept).find(kept), std::string::npos) << GameDataUtils::CurrentLanguage << ": says where";
            return notice;
        }));
    }
}

}  // namespace
