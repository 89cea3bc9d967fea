// The Debian package: built from this build's programs, checked by lintian, unpacked into a
// scratch folder and played from there; and its manual page, made from the README's options.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "core/GameLauncher.h"
#include "support/GameProcess.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunCommand;

const fs::path kRepo = fs::path(AIRPORT_SOURCE_DATA_DIR).parent_path();

fs::path FreshDir() {
    std::random_device rd;
    fs::path d = fs::temp_directory_path() / ("airport-package-" + std::to_string(rd()));
    fs::create_directories(d);
    return fs::canonical(d);
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

bool Have(const char* tool) { return RunCommand(std::string("command -v ") + tool).status == 0; }

TEST(PackageTest, TheDebPassesLintianInstallsItsFilesAndPlaysFromWhereItUnpacks) {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "lintian", "rsvg-convert", "python3", "git"})
        if (!Have(tool)) GTEST_SKIP() << tool << " is missing (scripts/setup-deps installs it)";
    const fs::path dir = FreshDir();

    testsupport::CommandResult built =
        RunCommand((kRepo / "scripts/package").string() + " --build-dir " + Quote(AIRPORT_BINARY_DIR) + " --out " + Quote(dir / "out"));
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string arch = RunCommand("dpkg --print-architecture").output;
    const fs::path deb = dir / "out" / ("airport-tycoon_" AIRPORT_VERSION "_" + arch.substr(0, arch.find('\n')) + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << "no " << deb << " in:\n" << built.output;

    // Errors fail the package; each override it ships says why in its own file.
    testsupport::CommandResult lint = RunCommand("lintian --fail-on error " + Quote(deb));
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output.find("\nE: "), std::string::npos) << lint.output;
    EXPECT_NE(lint.output.rfind("E: ", 0), 0u) << lint.output;

    const fs::path root = dir / "root";
    ASSERT_EQ(RunCommand("dpkg-deb -x " + Quote(deb) + " " + Quote(root)).status, 0);
    for (const char* file : {"usr/games/airport", "usr/games/airport-author", "usr/share/games/airport-tycoon/Configs/Language.json",
                             "usr/share/games/airport-tycoon/Prefabs/UI", "usr/share/games/airport-tycoon/Design/Map0.json",
                             "usr/share/applications/airport-tycoon.desktop", "usr/share/metainfo/airport-tycoon.metainfo.xml",
                             "usr/share/icons/hicolor/scalable/apps/airport-tycoon.svg",
                             "usr/share/icons/hicolor/48x48/apps/airport-tycoon.png",
                             "usr/share/icons/hicolor/256x256/apps/airport-tycoon.png", "usr/share/man/man6/airport.6.gz",
                             "usr/share/man/man6/airport-author.6.gz", "usr/share/doc/airport-tycoon/copyright"})
        EXPECT_TRUE(fs::exists(root / file)) << file << " is not in the package";

    // The menu entry starts a program of the package.
    const std::string entry = ReadFile(root / "usr/share/applications/airport-tycoon.desktop");
    std::smatch exec;
    ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=(\\S+)"))) << entry;
    EXPECT_TRUE(fs::exists(root / fs::path(exec[1].str()).relative_path())) << exec[1];

    // What the programs link is declared (dpkg-shlibdeps), and so is what the game opens at run time.
    const std::string control = RunCommand("dpkg-deb -f " + Quote(deb) + " Depends").output;
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libfontconfig1", "fonts-noto-cjk"})
        EXPECT_NE(control.find(package), std::string::npos) << package << " is not in Depends: " << control;

    const fs::path game = root / "usr/games/airport";
    testsupport::CommandResult version = RunCommand(Quote(game) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "airport " AIRPORT_VERSION "\n");

    // Unpacked, the game finds the package's data beside it, not the source tree it was built from.
    const fs::path saves = dir / "saves";
    testsupport::CommandResult run = RunCommand("env -u AIRPORT_DATA " + Quote(game) + " --headless --frames 600 --data-dir " + Quote(saves));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadFile(saves / "airport.log").find("game data: " + (root / "usr/share/games/airport-tycoon").string()), std::string::npos)
        << ReadFile(saves / "airport.log");
    EXPECT_TRUE(fs::exists(saves / "prefs.sqlite3"));
    fs::remove_all(dir);
}

TEST(PackageTest, TheManualPageRendersCleanAndListsEveryOptionOfHelp) {
    if (!Have("man") || !Have("python3")) GTEST_SKIP() << "man or python3 is missing";
    const fs::path dir = FreshDir();
    const fs::path page = dir / "airport.6";
    ASSERT_EQ(RunCommand("python3 " + Quote(kRepo / "packaging/make-manpage.py") + " " + Quote(kRepo / "README.md") + " 1.0 2027-01-01 > " +
                         Quote(page))
                  .status,
              0);
    // man --warnings reports every roff construct it cannot typeset.
    testsupport::CommandResult warnings = RunCommand("man --warnings -l -Tutf8 " + Quote(page) + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.output, "");
    const std::string text = RunCommand("MANWIDTH=200 man -l " + Quote(page) + " 2>/dev/null | col -b").output;
    std::set<std::string> options;
    const std::string help = GameLauncher::Usage();
    const std::regex optionOfHelp("\n  (--[a-z-]+)");
    for (std::sregex_iterator it(help.begin(), help.end(), optionOfHelp), end; it != end; ++it) options.insert((*it)[1]);
    ASSERT_FALSE(options.empty());
    // Each option is a term of its own at the head of a line of the OPTIONS section.
    for (const std::string& option : options)
        EXPECT_TRUE(std::regex_search(text, std::regex("\n {7}" + option + "( |\n)"))) << option << " is not in the manual page";
    fs::remove_all(dir);
}

}  // namespace
