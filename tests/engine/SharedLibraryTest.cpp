// Libraries opened on first use: a missing library or function is a clear logged error and no
// table, and the libraries the game opens this way are complete on this system.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/CurlLibrary.h"
#include "engine/ImageLibrary.h"
#include "engine/Log.h"
#include "engine/SharedLibrary.h"
#include "engine/render/FontconfigLibrary.h"
#include "engine/render/TtfLibrary.h"

namespace {

TEST(SharedLibraryTest, TheFirstNameThatOpensIsTakenAndNoneOpeningIsLogged) {
    engine::LogCapture log;
    EXPECT_EQ(engine::OpenSharedLibrary({"libairport-missing.so.7", "libairport-missing.so"}, "test library (missing)"), nullptr);
    EXPECT_EQ(log.Count("the test library (missing) cannot be opened: "), 1);
    EXPECT_TRUE(log.Contains("libairport-missing.so.7")) << "the loader's error names the usual file";

    log.Clear();
    EXPECT_NE(engine::OpenSharedLibrary({"libairport-missing.so.7", "libSDL2-2.0.so.0"}, "window library"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SharedLibraryTest, AMissingFunctionMakesTheTableIncompleteAndStopsTheLookUps) {
    void* sdl = engine::OpenSharedLibrary({"libSDL2-2.0.so.0"}, "window library");
    ASSERT_NE(sdl, nullptr);
    decltype(&SDL_GetTicks) ticks = nullptr;
    decltype(&SDL_GetTicks) missing = nullptr;
    decltype(&SDL_GetTicks) after = nullptr;
    engine::LogCapture log;
    engine::FunctionTable t(sdl, "window library");
    t.Take("SDL_GetTicks", ticks);
    EXPECT_TRUE(t.complete());
    EXPECT_EQ(ticks, &SDL_GetTicks);
    t.Take("SDL_NoSuchFunction", missing).Take("SDL_GetTicks", after);
    EXPECT_FALSE(t.complete());
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(after, nullptr) << "nothing is taken once the table is known to be incomplete";
    EXPECT_EQ(log.Count("the window library lacks SDL_NoSuchFunction, which the game uses; it is too old"), 1);
}

TEST(SharedLibraryTest, EveryLibraryOpenedOnFirstUseIsCompleteHere) {
    // setup-deps installs each of them; a misspelt function name would leave its table out.
    engine::LogCapture log;
    EXPECT_NE(engine::TtfLibrary::Get(), nullptr);
    EXPECT_NE(engine::FontconfigLibrary::Get(), nullptr);
    EXPECT_NE(engine::ImageLibrary::Get(), nullptr);
    EXPECT_NE(engine::CurlLibrary::Get(), nullptr);
    EXPECT_EQ(engine::TtfLibrary::Get(), engine::TtfLibrary::Get()) << "opened once";
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

}  // namespace
