// Sorting order of a trail, set once.
#include "world/TrailSortingOrder.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/render/TrailRenderer.h"

// Hands the field's current value to ReadInt along with the setting, and writes the result to the
// trail at Start, so Configure has to come before Start.
void TrailSortingOrder::Configure(const engine::Settings& s) {
    m_SortingOrder = engine::ReadInt(s, "sortingOrder", m_SortingOrder);
}

void TrailSortingOrder::Start() {
    if (!m_TrailRanderer) m_TrailRanderer = GetComponent<engine::TrailRenderer>();
    if (m_TrailRanderer) m_TrailRanderer->sortingOrder = m_SortingOrder;
}
