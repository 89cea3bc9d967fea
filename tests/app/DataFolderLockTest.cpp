// One running game per data folder: a second start (or an export or import) on a folder in use is
// refused with a clear message and a non-zero status, and the lock of a killed game never blocks.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "PlayedFolder.h"
#include "engine/DataFolderLock.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    fs::path d = testsupport::FreshFolder("airport-lock");
    std::string error;
    auto first = engine::DataFolderLock::Acquire(d.string(), error);
    ASSERT_TRUE(first) << error;
    auto second = engine::DataFolderLock::Acquire(d.string(), error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("in use by another running game (process " + std::to_string(getpid()) + ")"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(engine::DataFolderLock::Acquire(d.string(), error)) << error;
    fs::remove_all(d);
}

TEST(DataFolderLockTest, TheLockFileHoldsTheHoldersIdAlone) {
    // A longer id left by an earlier holder is written over and cut off, never read as part of ours.
    fs::path d = testsupport::FreshFolder("airport-lock");
    std::ofstream(d / engine::DataFolderLock::kFileName) << "123456789012\n";
    std::string error;
    auto lock = engine::DataFolderLock::Acquire(d.string(), error);
    ASSERT_TRUE(lock) << error;
    EXPECT_EQ(testsupport::ReadFile(d / engine::DataFolderLock::kFileName), std::to_string(getpid()) + "\n");
    lock.reset();
    fs::remove_all(d);
}

TEST(DataFolderLockTest, TwoGamesOnOneFolderAndAKilledHolder) {
    fs::path d = CopyOfPlayedFolder();
    fs::path out = d.parent_path() / "first.out";
    auto running = std::make_unique<testsupport::GameProcess>(std::vector<std::string>{"--headless", "--real-clock", "--data-dir", d.string()}, out);
    ASSERT_TRUE(testsupport::WaitForText(d / "airport.log", "game started in", 30s)) << testsupport::ReadFile(out);
    const std::string firstLog = testsupport::ReadFile(d / "airport.log");
    const std::string store = StoreValue(d, "UserData");
    fs::path file = d.parent_path() / "save.json";

    struct SecondStart {
        const char* name;
        std::string args;
    };
    const SecondStart seconds[] = {
        {"a second game", "--headless --frames 300"},
        {"an export", "--export-save " + Quote(file)},
        {"an import", "--import-save " + Quote(file)},
    };
    for (const SecondStart& s : seconds) {
        SCOPED_TRACE(s.name);
        auto r = testsupport::RunAirport(s.args + " --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("is in use by another running game (process " + std::to_string(running->pid()) + ")"), std::string::npos)
            << r.output;
        EXPECT_TRUE(running->Running());
    }
    // The first game's log was not pushed aside, and nothing was written into its store.
    EXPECT_FALSE(fs::exists(d / "airport.log.1"));
    EXPECT_EQ(testsupport::ReadFile(d / "airport.log").substr(0, firstLog.size()), firstLog);
    EXPECT_FALSE(fs::exists(file));

    running->Signal(SIGKILL);
    EXPECT_EQ(running->Wait(10s), -SIGKILL);
    running.reset();
    auto after = testsupport::RunAirport("--headless --frames 300 --data-dir " + Quote(d));
    EXPECT_EQ(after.status, 0) << after.output;
    EXPECT_NE(StoreValue(d, "UserData"), "");
    fs::remove_all(d.parent_path());
}

// The lock belongs to the folder: whatever becomes of the lock file while a game holds it, a second
// holder is refused, and the folder is free again once the first lets go.
TEST(DataFolderLockTest, TheLockHoldsWhateverHappensToTheLockFile) {
    struct FileCase {
        const char* name;
        std::function<void(const fs::path& file)> change;
    };
    const FileCase cases[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"replaced by another file", [](const fs::path& f) {
             fs::remove(f);
             std::ofstream(f) << "1\n";
         }},
        {"replaced by a folder", [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path d = testsupport::FreshFolder("airport-lock");
        std::string error;
        auto first = engine::DataFolderLock::Acquire(d.string(), error);
        ASSERT_TRUE(first) << error;
        c.change(d / engine::DataFolderLock::kFileName);
        EXPECT_FALSE(engine::DataFolderLock::Acquire(d.string(), error));
        EXPECT_NE(error.find("in use by another running game"), std::string::npos) << error;
        first.reset();
        fs::remove_all(d / engine::DataFolderLock::kFileName);
        EXPECT_TRUE(engine::DataFolderLock::Acquire(d.string(), error)) << error;
        fs::remove_all(d);
    }
}

// The same with two real games: the lock file deleted under a running game lets no second one in.
TEST(DataFolderLockTest, ASecondGameIsRefusedAfterTheLockFileWasDeleted) {
    fs::path d = CopyOfPlayedFolder();
    fs::path out = d.parent_path() / "first.out";
    testsupport::GameProcess running({"--headless", "--real-clock", "--data-dir", d.string()}, out);
    ASSERT_TRUE(testsupport::WaitForText(d / "airport.log", "game started in", 30s)) << testsupport::ReadFile(out);
    fs::remove(d / engine::DataFolderLock::kFileName);
    auto r = testsupport::RunAirport("--headless --frames 300 --data-dir " + Quote(d));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("is in use by another running game"), std::string::npos) << r.output;
    EXPECT_TRUE(running.Running());
    running.Signal(SIGKILL);
    EXPECT_EQ(running.Wait(10s), -SIGKILL);
    fs::remove_all(d.parent_path());
}

}  // namespace
