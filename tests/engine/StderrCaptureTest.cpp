// What C libraries print while the sound device opens is kept from the terminal and logged instead.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/AudioSdlBackend.h"
#include "engine/Log.h"
#include "engine/StderrCapture.h"

namespace {

TEST(StderrCaptureTest, KeepsWhatIsWrittenToDescriptorTwoAndPutsItBack) {
    engine::StderrCapture outer;  // stands for the terminal
    {
        engine::StderrCapture inner;
        std::fprintf(stderr, "from stdio\n");
        const char raw[] = "from write(2)\n\nlast line without an end";
        ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        EXPECT_EQ(inner.Finish(), (std::vector<std::string>{"from stdio", "from write(2)", "last line without an end"}));
        EXPECT_TRUE(inner.Finish().empty()) << "finished once";
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(outer.Finish(), std::vector<std::string>{"after"}) << "the inner capture kept its lines and gave the descriptor back";
}

// On a machine without a sound card (this one, or a server) the ALSA library complains while SDL
// looks for a device: the terminal sees none of it, the log's file has every line.
TEST(StderrCaptureTest, ALSALinesOfAMissingCardGoToTheLogNotTheTerminal) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    engine::LogCapture log;
    std::vector<std::string> terminal;
    std::string why;
    {
        engine::StderrCapture outer;
        auto device = engine::AudioSdlBackend::Open(&why);
        const bool opened = device != nullptr;
        device.reset();
        terminal = outer.Finish();
        if (before) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        if (opened) GTEST_SKIP() << "this machine has a sound device";
    }
    for (const std::string& line : terminal) EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
    int alsaLines = 0;
    for (const engine::LogEntry& e : log.Entries())
        if (e.text.find("ALSA lib") != std::string::npos) {
            ++alsaLines;
            EXPECT_EQ(e.level, engine::LogLevel::Debug) << e.text;
        }
    if (alsaLines == 0) GTEST_SKIP() << "the ALSA library said nothing here (" << why << ")";
}

}  // namespace
