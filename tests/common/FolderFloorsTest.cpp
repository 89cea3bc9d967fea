// The folders of src/ stand on each other in floors: an include from a lower floor into a higher
// one is a fault, apart from the two files docs/DEVELOPING.md names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(FolderFloorsTest, NoFolderIncludesAFolderAboveIt) {
    const std::set<std::string> top{"engine", "state", "common", "tools", "platform", "world", "ui", "core", "sim"};
    const std::set<std::string> game{"engine", "state", "common", "tools", "platform", "world", "ui", "core"};
    const std::map<std::string, std::set<std::string>> may{
        {"engine", {}},
        {"state", {"engine"}},
        {"common", {"engine", "state"}},
        {"tools", {"engine", "state", "common"}},
        {"platform", {"engine", "state", "common"}},
        {"world", game},
        {"ui", game},
        {"core", top},  // GameLauncher starts the simulator
        {"sim", top},
    };
    // The pool's nodes name the world's components; the bridge counts days with the scheduler's time.
    const std::set<std::string> reachingUp{"platform/DataNodeWorld.cpp", "platform/SDKSupervisor.cpp"};
    const fs::path src = fs::path(AIRPORT_SOURCE_DATA_DIR).parent_path() / "src";
    const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        const std::string folder = rel.substr(0, rel.find('/'));
        ASSERT_TRUE(may.count(folder)) << "a folder the table does not know: " << folder;
        if (reachingUp.count(rel)) continue;
        ++files;
        std::ifstream in(entry.path());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string used = m[1];
            if (used == folder || !top.count(used)) continue;
            EXPECT_TRUE(may.at(folder).count(used)) << rel << ":" << lineNo << " includes " << used << "/, above " << folder << "/";
        }
    }
    EXPECT_GT(files, 100) << "src/ was not found";
    for (const std::string& f : reachingUp) EXPECT_TRUE(fs::exists(src / f)) << f << " is gone: take it off the list";
}

}  // namespace
