// Position, scale and z rotation of a scene object, and its place among its parent's ordered children.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    const std::string& name() const;

    // Local placement.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    /// Rotation about z in degrees (the only rotation a 2D game uses).
    float localEulerZ() const { return localEulerZ_; }
    void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; }

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float eulerZ() const;
    void SetEulerZ(float degrees);
    Vector3 lossyScale() const;
    /// Local point of this transform to world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// World point to this transform's local space.
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// True for a RectTransform (a canvas element).
    bool isRect() const { return placedByAnchors_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by relative path "a/b/c"; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

protected:
    Vector3 localPosition_{};
    bool placedByAnchors_ = false;  ///< a canvas element works its local position out from its anchors

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    /// localPosition() without the virtual call for plain transforms (world positions walk every parent).
    Vector3 Local() const { return placedByAnchors_ ? localPosition() : localPosition_; }
    /// A point of this transform's space in its parent's (inline: world positions do it for every parent).
    Vector3 ToParent(Vector3 local) const {
        return Local() + toParent_.Rotate({local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z}, localEulerZ_);
    }
    GameObject* gameObject_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    float localEulerZ_ = 0.0f;
    /// Sine and cosine of the last angle a point was turned by.
    struct TurnCache {
        float angle = 0.0f;
        float cos = 1.0f;
        float sin = 0.0f;
        /// Most transforms are not turned: that test is made inline.
        Vector3 Rotate(Vector3 v, float degrees) { return degrees == 0.0f ? v : Turn(v, degrees); }
        Vector3 Turn(Vector3 v, float degrees);
    };
    mutable TurnCache toParent_, fromParent_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
