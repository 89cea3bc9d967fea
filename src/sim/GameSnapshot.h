// What the balance report reads off the running game at one moment: the player's record and each
// city's progress, as plain numbers. Reading only; nothing here changes the game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/BigInteger.h"

struct CitySnapshot {
    std::string name;
    bool unlocked = false;
    int profit = 0;   ///< Profit level
    int speed = 0;    ///< Speed level
    int airline = 0;  ///< Airline level
    std::array<bool, 3> towers{};                 ///< towers open
    std::array<std::array<int, 3>, 3> planes{};   ///< per tower and plane type: bought (the free first included)
    int PlaneCount() const;
    int TowerCount() const;
    /// Every tower open and every plane type of each bought out.
    bool AllPlanes() const;
};

struct GameSnapshot {
    BigInteger money;
    BigInteger experience;
    BigInteger lifetime;  ///< earned since the game began; a reset keeps it
    int level = 0;
    int resets = 0;
    float multiplier = 100.0f;  ///< investment multiplier in percent
    int boosts = 0;             ///< boosts running
    std::string current;        ///< the city on screen
    std::vector<CitySnapshot> cities;

    int Cities() const;
    int Towers() const;
    int AirlineSteps() const;  ///< Airline levels of the open cities
    int Planes() const;
    /// Upgrades and planes bought over the start of a game (each open city starts at level 1 with one plane a tower).
    int Purchases() const;

    /// The game as it is now.
    static GameSnapshot Take();
};
