// Scenes from data/Scenes: loaded in the background over a few frames, activated when allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// A background scene load as its caller polls it.
struct AsyncOperation {
    float progress = 0.0f;             ///< 0..0.9 while loading, 1 once activated
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

class SceneManager {
public:
    /// Scene names by build index, from data/Scenes/BuildSettings.json.
    static std::vector<std::string> BuildScenes();
    /// Loads and activates a scene at once (start-up).
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int activeSceneIndex() { return activeIndex_; }
    static std::string activeSceneName();
    /// Advances pending loads; the loop calls it once a frame.
    static void Tick();
    static void Reset();

private:
    static bool Activate(int buildIndex, const nlohmann::json& scene);
    static std::optional<nlohmann::json> ReadScene(int buildIndex);
    struct Pending {
        int buildIndex;
        nlohmann::json scene;
        std::shared_ptr<AsyncOperation> op;
    };
    static inline std::vector<Pending> pending_;
    static inline int activeIndex_ = -1;
};

}  // namespace engine
