// A headless run whose progress could not be saved ends with status 1, its log saying why once,
// however many saves failed; with the cause gone the next run saves and ends with 0.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "PlayedFolder.h"

namespace {

using namespace apptest;

bool Sh(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::size_t Count(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(UnsavedRunTest, AHeadlessRunThatCouldNotSaveEndsWithStatusOne) {
    fs::path d = CopyOfPlayedFolder();
    const fs::path file = d / "prefs.sqlite3";
    const std::string quoted = Quote(file);
    // Root writes any file whatever its mode: a read-only bind mount stands in for the mode.
    const bool root = ::geteuid() == 0;
    if (root) {
        if (!Sh("mount --bind " + quoted + " " + quoted) || !Sh("mount -o remount,bind,ro " + quoted)) {
            Sh("umount -l " + quoted);
            GTEST_SKIP() << "no read-only bind mount here";
        }
    } else {
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    }
    const std::string before = testsupport::ReadFile(file);
    // Long enough for autosaves besides the first save and the one at the end.
    auto r = testsupport::RunAirport("--headless --frames 4000 --data-dir " + Quote(d));
    if (root) Sh("umount -l " + quoted);
    else ::chmod(file.c_str(), 0644);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("the progress of this run could not be saved: the file is read-only"), std::string::npos) << r.output;
    const std::string log = testsupport::ReadFile(d / "airport.log");
    EXPECT_EQ(Count(log, "cannot be written (the file is read-only"), 1u) << log;
    EXPECT_EQ(Count(log, "progress saved"), 0u) << "no save was reported done";
    EXPECT_TRUE(testsupport::ReadFile(file) == before);

    auto again = testsupport::RunAirport("--headless --frames 400 --data-dir " + Quote(d));
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_GT(SavedLifetimeEarnings(d), 0);
    fs::remove_all(d.parent_path());
}

}  // namespace
