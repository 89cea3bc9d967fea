// Ray pick over the live colliders, ordered nearest first and then by what is drawn on top.
#include "engine/render/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Tests a ray, or a single point, against the registered colliders, turns each contact into a
// candidate carrying its sort keys, and sorts the candidates. Raycast keeps the front one,
// RaycastAll strips the keys from the whole list, and OverlapPoint goes through Raycast with a
// zero direction. All queries thus share one order, and even a single pick costs a full pass and a
// sort.
struct Candidate {
    RaycastHit2D hit;
    int layer;
    int order;
    float z;
    std::size_t age;  ///< registration index: older colliders first
};

Candidate MakeCandidate(Collider2D* c, Vector2 point, float distance, std::size_t index) {
    // Layer -1 lies below SortingLayer::Default (0), so an object without an enabled renderer
    // loses ties, and a first renderer with a negative order still replaces the start values.
    Candidate k{{c, point, distance}, -1, 0, c->transform()->position().z, index};
    // The topmost renderer of the object stands for it.
    for (Renderer* r : c->gameObject()->GetComponents<Renderer>()) {
        if (!r->enabled()) continue;
        int layer = static_cast<int>(r->sortingLayer);
        // Compares the layer first, then the order: (1, -5) beats (0, 9).
        if (std::tie(layer, r->sortingOrder) > std::tie(k.layer, k.order)) {
            k.layer = layer;
            k.order = r->sortingOrder;
        }
    }
    return k;
}

bool Before(const Candidate& a, const Candidate& b) {
    if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.age < b.age;
}

std::vector<Candidate> Collect(Vector2 origin, Vector2 direction, float maxDistance) {
    std::vector<Candidate> out;
    // Written as a negation so that NaN is turned away along with negative distances; infinity
    // passes.
    if (!(maxDistance >= 0.0f)) return out;
    Vector2 dir = direction.Normalized();
    bool point = dir.SqrMagnitude() == 0.0f;
    const auto& all = Collider2D::all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider2D* c = all[i];
        if (!c->isActiveAndEnabled()) continue;
        if (point) {
            if (c->OverlapPoint(origin)) out.push_back(MakeCandidate(c, origin, 0.0f, i));
            continue;
        }
        float d = 0.0f;
        if (c->Raycast(origin, dir, maxDistance, d)) out.push_back(MakeCandidate(c, origin + dir * d, d, i));
    }
    std::stable_sort(out.begin(), out.end(), Before);
    return out;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    auto hits = Collect(origin, direction, distance);
    return hits.empty() ? RaycastHit2D{} : hits.front().hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    for (const auto& k : Collect(origin, direction, distance)) out.push_back(k.hit);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) { return Raycast(point, {}, 0.0f).collider; }

}  // namespace engine
