// A save that cannot be written is seen by the player: the real game on a real store file whose
// writes start failing (a read-only file, a full disk, its folder gone) shows the notice of that
// cause at the next save, tries again at each autosave, and says so when saving works again; the
// store then holds the progress made meanwhile. The full disk needs a small tmpfs and so root.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "support/GameProcess.h"
#include "ui/widgets/SaveNotice.h"
#include "core/GameController.h"
#include "engine/SceneManager.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

bool Sh(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

/// The text of the notice on screen, "" when there is none.
std::string NoticeShown() {
    engine::GameObject* notice = engine::GameObject::Find("SaveNotice");
    if (!notice || !notice->activeInHierarchy()) return "";
    auto texts = notice->GetComponentsInChildren<engine::Text>(true);
    return texts.empty() ? "" : texts[0]->text;
}

/// One way for writes to fail: `prepare` sets it up before the game opens its store (empty: fine;
/// else why the case is skipped), `breakIt` makes writes fail while it runs, `mend` takes the cause away.
struct FailureCase {
    const char* name;
    const char* notice;
    std::function<std::string(const fs::path& folder)> prepare;
    std::function<void(const fs::path& folder)> breakIt;
    std::function<void(const fs::path& folder)> mend;
};

class FailedSaveNoticeTest : public testsupport::EngineFixture {
protected:
    /// Opens the store file and plays the game from its loading scene, as a start does.
    void StartOn(const fs::path& file) {
        ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()));
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        for (int i = 0; i < 600 && engine::SceneManager::activeSceneIndex() != 1; ++i) Frames(1);
        ASSERT_EQ(engine::SceneManager::activeSceneIndex(), 1);
        gc = GameController::_instance;
        ASSERT_NE(gc, nullptr);
        Frames(2);
    }
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    template <class F> static bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frames(1);
        return done();
    }
    /// Back to a fresh world and the in-memory store.
    void Stop() {
        TearDown();
        SetUp();
        gc = nullptr;
    }
    /// Runs to the next autosave.
    void NextAutosave() {
        const int from = gc->CurrentTime();
        ASSERT_TRUE(RunUntil([&] { return gc->CurrentTime() > from && gc->CurrentTime() % GameController::kAutoSaveSeconds == 0; },
                             GameController::kAutoSaveSeconds + 2.0f));
        Frames(1);
    }
    /// The money saved in the store file, read through a connection of its own.
    static std::string SavedMoney(const fs::path& file) {
        engine::PreferenceStore store(file.string());
        auto doc = nlohmann::json::parse(store.Get("UserData").value_or("{}"), nullptr, false);
        return doc.is_object() && doc.contains("currentMoney") ? doc["currentMoney"].get<std::string>() : "";
    }
    GameController* gc = nullptr;
};

TEST_F(FailedSaveNoticeTest, EachCauseIsShownAndSavingResumesWhenItGoes) {
    const bool root = ::geteuid() == 0;
    const FailureCase cases[] = {
        {"a read-only store file", SaveNotice::kReadOnlyKey,
         // Root writes any file whatever its mode: a read-only bind mount stands in for the mode.
         [root](const fs::path& d) -> std::string {
             { engine::PreferenceStore made((d / "prefs.sqlite3").string()); }
             if (!root) return ::chmod((d / "prefs.sqlite3").c_str(), 0444) == 0 ? "" : "chmod failed";
             const std::string f = "'" + (d / "prefs.sqlite3").string() + "'";
             return Sh("mount --bind " + f + " " + f) && Sh("mount -o remount,bind,ro " + f) ? "" : "no read-only bind mount here";
         },
         nullptr,
         [root](const fs::path& d) {
             if (root) Sh("umount -l '" + (d / "prefs.sqlite3").string() + "'");
             else ::chmod((d / "prefs.sqlite3").c_str(), 0644);
         }},
        {"a full disk", SaveNotice::kDiskFullKey,
         [root](const fs::path& d) -> std::string {
             if (!root) return "a full disk needs a small tmpfs, which needs root";
             return Sh("mount -t tmpfs -o size=1m tmpfs '" + d.string() + "'") ? "" : "no tmpfs mount here";
         },
         [](const fs::path& d) {
             std::ofstream filler(d / "filler", std::ios::binary);
             const std::string block(4096, 'x');
             while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
         },
         [](const fs::path& d) { fs::remove(d / "filler"); }},
        {"the folder gone", SaveNotice::kFolderKey, [](const fs::path&) { return std::string(); },
         [](const fs::path& d) { fs::rename(d, d.string() + ".away"); },
         [](const fs::path& d) { fs::create_directories(d); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Outside the fixture's own folder, which every TearDown removes.
        const fs::path folder = testsupport::FreshFolder("airport-failed-save") / "data";
        fs::create_directories(folder);
        if (std::string skip = c.prepare(folder); !skip.empty()) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << skip << "\n";
            fs::remove_all(folder.parent_path());
            continue;
        }
        StartOn(folder / "prefs.sqlite3");
        if (c.breakIt) {
            EXPECT_FALSE(engine::PlayerPrefs::writeProblem()) << "the start saved";
            c.breakIt(folder);
            NextAutosave();
        }
        ASSERT_TRUE(engine::PlayerPrefs::writeProblem()) << "the save did not fail";
        EXPECT_EQ(NoticeShown(), SaveNotice::Text(c.notice, "")) << "the notice of the cause";

        // It goes on trying, and says nothing new while the cause stays.
        Run(SaveNotice::kShownSeconds + 1.0f);
        NextAutosave();
        EXPECT_EQ(NoticeShown(), "") << "the same cause is not shown again at once";
        EXPECT_TRUE(engine::PlayerPrefs::writeProblem());

        c.mend(folder);
        GameDataUtils::_userData.currentMoney = BigInteger::Parse("123456789123456789");
        NextAutosave();
        EXPECT_FALSE(engine::PlayerPrefs::writeProblem());
        EXPECT_EQ(NoticeShown(), SaveNotice::Text(SaveNotice::kResumedKey, ""));
        EXPECT_GE(BigInteger::Parse(SavedMoney(folder / "prefs.sqlite3")), BigInteger::Parse("123456789123456789"))
            << "the progress made meanwhile is saved";

        Stop();
        if (root) Sh("umount -l '" + folder.string() + "'");
        fs::remove_all(folder.parent_path());
    }
}

// A store whose header makes SQLite read it only (byte 18, the write version, past 2) never stops
// the saves: it is repaired at the start like any damage, with its progress.
TEST_F(FailedSaveNoticeTest, AHeaderThatForbidsWritingIsRepairedAtTheStart) {
    const fs::path folder = testsupport::FreshFolder("airport-header-18");
    const fs::path file = folder / "prefs.sqlite3";
    {
        engine::PreferenceStore made(file.string());
        ASSERT_TRUE(made.Set("UserData", R"({"currentMoney":"4242","gameCityData":[{"currentCity":"Map0","UnLock":true}]})"));
    }
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        f.put('\x03');
    }
    StartOn(file);
    ASSERT_TRUE(engine::PlayerPrefs::lastRecovery());
    EXPECT_EQ(GameDataUtils::_userData.currentMoney, BigInteger(4242));
    EXPECT_FALSE(engine::PlayerPrefs::writeProblem());
    EXPECT_EQ(NoticeShown(), SaveNotice::Text(SaveNotice::kRepairedKey, fs::path(engine::PlayerPrefs::lastRecovery()->keptAs).filename().string()));
    Stop();
    fs::remove_all(folder);
}

}  // namespace
