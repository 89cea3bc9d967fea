// What a flying plane is doing: flying its line, attacking the monster, or flying back to its line.
#pragma once

enum class PlaneFlyState { normal = 0, attack = 1, back = 2 };
