// The last loading check: every city of the city table has what the game needs to show and run it
// (unlock levels, flight lines, tower positions, monster routes), the tables read by position have
// rows, the panel templates the game opens and the art the game scene names are there. A
// table that loads but leaves a city out would otherwise start a half-loaded game.
#pragma once

#include <optional>
#include <string>

class GameDataCheck {
public:
    /// The first missing piece, named with its table, folder or file; none when nothing is missing.
    static std::optional<std::string> FirstProblem();
};
