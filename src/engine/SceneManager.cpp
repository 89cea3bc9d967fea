// Scene loading: the file is read at once, progress then advances a tenth per frame up to 0.9, and
// the scene switch happens on the first frame activation is allowed.
#include "engine/SceneManager.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {

// Turns scene files into live objects, either at once through LoadScene or over several frames
// through LoadSceneAsync and Tick. Both routes read and check the file in ReadScene and end in
// Activate, which replaces the active scene's objects and records the new index. A build index is
// a position in the list that BuildScenes asks Resources for again on every call. Queued loads are
// served in the order they were requested.
std::vector<std::string> SceneManager::BuildScenes() {
    std::vector<std::string> out;
    auto text = Resources::LoadText("Scenes/BuildSettings");
    if (!text) {
        Log::Error("Scenes/BuildSettings.json, the list of the game's scenes, is missing in " + Resources::Root().string());
        return out;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.contains("scenes") || !json["scenes"].is_array()) {
        Log::Error("Scenes/BuildSettings is not a valid scene list");
        return out;
    }
    // Entries that are not strings are skipped and take no index: ["A", 5, "B"] gives B build
    // index 1.
    for (const auto& s : json["scenes"])
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

std::string SceneManager::activeSceneName() {
    auto scenes = BuildScenes();
    return activeIndex_ >= 0 && activeIndex_ < static_cast<int>(scenes.size()) ? scenes[static_cast<std::size_t>(activeIndex_)] : "";
}

std::optional<nlohmann::json> SceneManager::ReadScene(int buildIndex) {
    auto scenes = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return std::nullopt;
    }
    const std::string& name = scenes[static_cast<std::size_t>(buildIndex)];
    auto text = Resources::LoadText("Scenes/" + name);
    if (!text) {
        Log::Error("scene file missing: Scenes/" + name);
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        Log::Error("scene file is not valid: Scenes/" + name);
        return std::nullopt;
    }
    return json;
}

bool SceneManager::Activate(int buildIndex, const nlohmann::json& scene) {
    World& w = World::Get();
    int old = w.activeSceneId();
    w.DestroySceneObjects(old);
    // Scene ids are the build index plus one, so the scene at index 0 owns id 1.
    w.SetActiveSceneId(buildIndex + 1);
    activeIndex_ = buildIndex;
    std::vector<GameObject*> roots;
    for (const auto& node : scene["objects"])
        if (GameObject* obj = BuildTree(node, nullptr)) roots.push_back(obj);
    // Every object exists before any Awake runs, so Awake may look the others up.
    for (GameObject* r : roots) r->AwakeTree();
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto scene = ReadScene(buildIndex);
    if (!scene) return false;
    return Activate(buildIndex, *scene);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    auto scene = ReadScene(buildIndex);
    if (!scene) {
        // A failed load counts as done too, with progress still 0, so a caller that sees isDone
        // must also check failed.
        op->failed = true;
        op->isDone = true;
        return op;
    }
    pending_.push_back({buildIndex, std::move(*scene), op});
    return op;
}

void SceneManager::Tick() {
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    // Nine calls raise progress from 0 to 0.9, where min absorbs the float rounding; the tenth can
    // activate. Only the front load moves, so one held back by allowSceneActivation also holds up
    // those behind it.
    if (p.op->progress < 0.9f) {
        p.op->progress = std::min(0.9f, p.op->progress + 0.1f);
        return;
    }
    if (!p.op->allowSceneActivation) return;
    // The load leaves the queue before it activates: an Awake that starts another load grows
    // pending_, which could invalidate p.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());
    Activate(done.buildIndex, done.scene);
    done.op->progress = 1.0f;
    done.op->isDone = true;
}

void SceneManager::Reset() {
    pending_.clear();
    activeIndex_ = -1;
}

}  // namespace engine
