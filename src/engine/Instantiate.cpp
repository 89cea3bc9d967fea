// Object trees from JSON: objects, transforms, registered components and nested templates.
#include "engine/Instantiate.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {

// Turns JSON nodes into live object trees. BuildTree() creates the object, or builds the nested
// template it names, then applies the node's own fields, its components and its children, calling
// itself for each child. Instantiate() wakes the tree only after it is complete, so components are
// configured before AwakeTree() runs. The Read functions supply the settings and hand back the
// caller's fallback when a value is absent or has the wrong shape.
float Num(const nlohmann::json& v, float fallback) { return v.is_number() ? v.get<float>() : fallback; }

// The current values serve as fallbacks, so only the fields a node lists change. If a nested
// template set the scale to [2, 2, 1] and this node gives just a rotation, the scale stays [2, 2,
// 1].
void ApplyNode(GameObject* obj, const nlohmann::json& node) {
    Transform* t = obj->transform();
    if (auto* rt = obj->rectTransform()) {
        rt->anchorMin = ReadVector2(node, "anchorMin", rt->anchorMin);
        rt->anchorMax = ReadVector2(node, "anchorMax", rt->anchorMax);
        rt->pivot = ReadVector2(node, "pivot", rt->pivot);
        rt->sizeDelta = ReadVector2(node, "sizeDelta", rt->sizeDelta);
        rt->anchoredPosition = ReadVector2(node, "anchoredPosition", rt->anchoredPosition);
    }
    if (node.contains("position")) t->SetLocalPosition(ReadVector3(node, "position", t->localPosition()));
    t->SetLocalScale(ReadVector3(node, "scale", t->localScale()));
    t->SetLocalEulerZ(ReadFloat(node, "rotation", t->localEulerZ()));
    if (node.contains("tag")) obj->tag = ReadString(node, "tag");
}

// An unknown type is logged and skipped, and the remaining entries still apply. Existing
// components are matched by type name, and the first match takes the settings.
void AddComponents(GameObject* obj, const nlohmann::json& node) {
    auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return;
    for (const auto& entry : *it) {
        std::string type = ReadString(entry, "type");
        // A template may set more settings on a component the nested template already carries.
        Component* target = nullptr;
        for (auto& existing : obj->components())
            if (type == existing->TypeName()) { target = existing.get(); break; }
        if (!target) {
            auto c = ComponentRegistry::Create(type);
            if (!c) {
                Log::Error("unknown component type '" + type + "' on object " + obj->name);
                continue;
            }
            target = obj->AttachDeferred(std::move(c));
        }
        target->Configure(entry);
    }
}

}  // namespace

// Returns null when the node is not an object or its template cannot be loaded or built. The
// caller has to wake the result, as Instantiate() does.
GameObject* BuildTree(const nlohmann::json& node, Transform* parent) {
    if (!node.is_object()) {
        Log::Error("object description is not a JSON object");
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (auto tpl = node.find("template"); tpl != node.end() && tpl->is_string()) {
        const Prefab* prefab = Resources::LoadTemplate(tpl->get<std::string>());
        if (!prefab) return nullptr;
        // The nested template is built completely, with its own components and children, before
        // this node's values go on top. Reversing that would let the template overwrite them.
        obj = BuildTree(prefab->root, parent);
        if (!obj) return nullptr;
    } else {
        obj = GameObject::Create(ReadString(node, "name", "GameObject"), parent, ReadBool(node, "rect", false));
    }
    if (node.contains("name")) obj->name = ReadString(node, "name", obj->name);
    ApplyNode(obj, node);
    AddComponents(obj, node);
    // The result of a child is not checked: a broken child is left out while its siblings and the
    // parent are still built.
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& child : *kids) BuildTree(child, obj->transform());
    // Inactive flag last, so children inherit the right state while being built.
    if (!ReadBool(node, "active", true)) obj->SetActive(false);
    return obj;
}

GameObject* Instantiate(const nlohmann::json& node, Transform* parent) {
    GameObject* obj = BuildTree(node, parent);
    if (obj) obj->AwakeTree();
    return obj;
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("instantiate: no template");
        return nullptr;
    }
    return Instantiate(prefab->root, parent);
}

// Falls back per component: with fallback (0, 0, 1), the array [4, 5] gives (4, 5, 1) and the
// object {"y": 7} gives (0, 7, 1). An array with fewer than two elements gives the whole fallback.
Vector3 ReadVector3(const nlohmann::json& obj, const char* key, Vector3 fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_array() && it->size() >= 2)
        return {Num((*it)[0], fallback.x), Num((*it)[1], fallback.y), it->size() > 2 ? Num((*it)[2], fallback.z) : fallback.z};
    if (it->is_object())
        return {Num(it->value("x", nlohmann::json()), fallback.x), Num(it->value("y", nlohmann::json()), fallback.y),
                Num(it->value("z", nlohmann::json()), fallback.z)};
    return fallback;
}

// Goes through ReadVector3, so it takes both the array and the object form; a third number is
// ignored.
Vector2 ReadVector2(const nlohmann::json& obj, const char* key, Vector2 fallback) {
    Vector3 v = ReadVector3(obj, key, Vector3{fallback.x, fallback.y, 0.0f});
    return {v.x, v.y};
}

// Array channels are used as written, not divided by 255. When alpha is left out it becomes 1
// rather than the fallback's alpha.
Color ReadColor(const nlohmann::json& obj, const char* key, Color fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_array() && it->size() >= 3)
        return {Num((*it)[0], fallback.r), Num((*it)[1], fallback.g), Num((*it)[2], fallback.b), it->size() > 3 ? Num((*it)[3], fallback.a) : 1.0f};
    if (it->is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = it->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return fallback;
        // Each pair of digits becomes one channel from 0 to 1: "#FF8000" gives 1, 128/255 (about
        // 0.5), 0 and alpha 1.
        auto hex = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        // stoi throws when a pair holds no number, such as "ZZ"; the catch turns that into the
        // fallback.
        try {
            return {hex(0), hex(2), hex(4), s.size() == 8 ? hex(6) : 1.0f};
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

float ReadFloat(const nlohmann::json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

// Fractions count as numbers here and are cut off, so 2.9 reads as 2.
int ReadInt(const nlohmann::json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<int>() : fallback;
}

// Only true and false count; a 0 or 1 in the JSON gives the fallback.
bool ReadBool(const nlohmann::json& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string ReadString(const nlohmann::json& obj, const char* key, const std::string& fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace engine
