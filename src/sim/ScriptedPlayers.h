// The scripted players by name, for the simulator's --player option.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ScriptedPlayer;

/// The names of the players, in the order the reports list them.
const std::vector<std::string>& ScriptedPlayerNames();
/// A new player of that kind; none for an unknown name.
std::unique_ptr<ScriptedPlayer> MakeScriptedPlayer(const std::string& name);
