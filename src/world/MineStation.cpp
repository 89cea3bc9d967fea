// Station marker: its index from the scene, its label looked up once.
#include "world/MineStation.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ui/Text.h"

void MineStation::Configure(const engine::Settings& s) { stationIndex = engine::ReadInt(s, "stationIndex", stationIndex); }

void MineStation::Awake() {
    if (engine::Transform* t = transform()->Find("Text")) mineText = t->gameObject()->GetComponent<engine::Text>();
}
