// Transform hierarchy and the 2D affine placement (translate, rotate about z, scale).
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {
// Converts points between a transform's own space, its parent's and the world, and keeps the links
// between parents and children. World values are not stored: each read walks up the parent links,
// so a moved ancestor shows at once. A point going up is scaled, then turned, then offset by the
// local position; going down undoes these in reverse. World setters turn their argument into local
// values through the current parent, so the parent link must be right before they run. Order among
// siblings is the order of the parent's child list, while roots leave theirs to the game object.
Vector3 Transform::TurnCache::Turn(Vector3 v, float degrees) {
    // Placements are read far more often than turned: the sine and cosine are kept for the angle.
    if (degrees != angle) {
        const float r = degrees * math::Deg2Rad;
        cos = std::cos(r);
        sin = std::sin(r);
        angle = degrees;
    }
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos, v.z};
}

const std::string& Transform::name() const { return gameObject_->name; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = ToParent(local);
    for (const Transform* t = parent_; t; t = t->parent_) p = t->ToParent(p);
    return p;
}

// Recurses to the root first, then undoes one level at a time on the way back. With position
// (10,0), turn 90 and scale 2, world (10,2) becomes (0,2), then (2,0), then (1,0). An axis scaled
// by zero cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // The opposite angle has its own cache; sharing toParent_ would recompute sine and cosine
    // whenever the two directions alternate.
    p = fromParent_.Rotate(p - Local(), -localEulerZ_);
    // A division by one changes nothing, and most scales are one.
    auto safe = [](float v, float s) { return s == 1.0f ? v : s == 0.0f ? 0.0f : v / s; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    Vector3 p = Local();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->ToParent(p);
    return p;
}

void Transform::SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Transform::eulerZ() const { return localEulerZ_ + (parent_ ? parent_->eulerZ() : 0.0f); }

void Transform::SetEulerZ(float degrees) { localEulerZ_ = degrees - (parent_ ? parent_->eulerZ() : 0.0f); }

// Multiplies the scales axis by axis and ignores rotation, so a turned child under an unevenly
// scaled parent gets only an approximation.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World placement and active state must be read before the relink, because they depend on the
    // old chain of parents.
    Vector3 worldPos = position();
    float worldRot = eulerZ();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        // Now measured against the new parent: a world turn of 30 under a parent turned by 90 is
        // stored as -60.
        SetEulerZ(worldRot);
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            auto safe = [](float v, float s) { return s == 0.0f ? v : v / s; };
            localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
    }
    gameObject_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name in sibling order and never backtracks to a later namesake.
// Empty steps are skipped, so "a//b" equals "a/b" and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject_->name == part) { next = c; break; }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) { gameObject_->SetRootSiblingIndex(index); return; }
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index counts places among the other siblings: moving A to
    // 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject_->RootSiblingIndex();
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
