// Sprite atlas cache: every sprite of a resource folder, loaded on first use and kept by path.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

class PPTextureManage {
public:
    static PPTextureManage& Instance();

    /// The sprite `name` of the atlas at `path`; none (with a warning) when the atlas has no such sprite.
    const engine::Sprite* LoadAtlasSprite(const std::string& path, std::string_view name);
    /// Every sprite of the atlas, in name order.
    const std::vector<const engine::Sprite*>& LoadAllSprite(const std::string& path);
    void Clear() { atlases_.clear(); }

private:
    std::map<std::string, std::vector<const engine::Sprite*>, std::less<>> atlases_;
};
