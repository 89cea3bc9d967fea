// Builds object trees from template and scene descriptions.
//
// A node is a JSON object:
//   {"name": "...", "active": true, "rect": false,
//    "position": [x, y, z], "scale": [x, y, z], "rotation": degrees,
//    "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y], "sizeDelta": [w, h],
//    "components": [{"type": "RegisteredName", ...settings}],
//    "children": [nodes],
//    "template": "Prefabs/Other"}   // the node is an instance of another template, its fields override
#pragma once

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace engine {

/// Instantiates a template under a parent (or as a root of the active scene), then runs Awake and
/// OnEnable over the new tree. Returns none (with a logged error) for a broken template.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const nlohmann::json& node, Transform* parent = nullptr);

/// Builds the tree without running any lifecycle call yet (scene loading wakes all roots together).
GameObject* BuildTree(const nlohmann::json& node, Transform* parent);

// Readers for the common setting shapes; they keep `fallback` when the member is absent or malformed.
Vector3 ReadVector3(const nlohmann::json& obj, const char* key, Vector3 fallback);
Vector2 ReadVector2(const nlohmann::json& obj, const char* key, Vector2 fallback);
Color ReadColor(const nlohmann::json& obj, const char* key, Color fallback);
float ReadFloat(const nlohmann::json& obj, const char* key, float fallback);
int ReadInt(const nlohmann::json& obj, const char* key, int fallback);
bool ReadBool(const nlohmann::json& obj, const char* key, bool fallback);
std::string ReadString(const nlohmann::json& obj, const char* key, const std::string& fallback = "");

}  // namespace engine
