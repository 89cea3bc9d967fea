// Atlas cache over the resource folders.
#include "core/PPTextureManage.h"

#include "engine/Log.h"
#include "engine/Resources.h"

// A request for one sprite loads its whole folder, and later requests for that path only scan the
// kept list by name.
PPTextureManage& PPTextureManage::Instance() {
    static PPTextureManage instance;
    return instance;
}

const std::vector<const engine::Sprite*>& PPTextureManage::LoadAllSprite(const std::string& path) {
    auto it = atlases_.find(path);
    // A folder that yields an empty list is stored as well, so it is not loaded again until Clear.
    if (it == atlases_.end()) it = atlases_.emplace(path, engine::Resources::LoadAllSprites(path)).first;
    return it->second;
}

const engine::Sprite* PPTextureManage::LoadAtlasSprite(const std::string& path, std::string_view name) {
    for (const engine::Sprite* s : LoadAllSprite(path))
        if (s->name == name) return s;
    engine::Log::Warning("sprite '" + std::string(name) + "' not found in atlas " + path);
    return nullptr;
}
