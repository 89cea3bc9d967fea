// A fresh host layer for each test: empty world, reset loop state, virtual clock, fixed seed, an
// in-memory preference store, and the shipped data folder as resources.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `count` frames of 1/60 s.
    static void Frames(int count);
    /// A new empty temporary folder, removed after the test.
    std::filesystem::path TempDir();

private:
    std::filesystem::path temp_;
};

/// Resets the whole game state holder, the bus and the singletons between tests.
void ResetGameState();

}  // namespace testsupport
