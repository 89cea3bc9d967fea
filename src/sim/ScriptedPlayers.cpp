// The table of scripted players.
#include "sim/ScriptedPlayers.h"

#include <functional>
#include <utility>

#include "sim/AdsPlayer.h"
#include "sim/ChaosPlayer.h"
#include "sim/GreedyPlayer.h"
#include "sim/IdlePlayer.h"
#include "sim/PrestigePlayer.h"

namespace {

using Maker = std::function<std::unique_ptr<ScriptedPlayer>()>;

// The table is built on the first call, so it does not depend on the order in which static objects
// are set up. It holds makers, not players: nothing is constructed until one is asked for.
const std::vector<std::pair<std::string, Maker>>& Players() {
    static const std::vector<std::pair<std::string, Maker>> players = {
        {"idle", [] { return std::make_unique<IdlePlayer>(); }},
        {"greedy", [] { return std::make_unique<GreedyPlayer>(); }},
        {"ads", [] { return std::make_unique<AdsPlayer>(); }},
        {"prestige", [] { return std::make_unique<PrestigePlayer>(); }},
        {"chaos", [] { return std::make_unique<ChaosPlayer>(); }},
    };
    return players;
}

}  // namespace

const std::vector<std::string>& ScriptedPlayerNames() {
    // The names are taken from the table in its order, so a new entry there appears here and in
    // MakeScriptedPlayer together.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : Players()) out.push_back(name);
        return out;
    }();
    return names;
}

// The name must match exactly, case included. Each successful call builds a fresh player that the
// caller owns; the caller must check for null.
std::unique_ptr<ScriptedPlayer> MakeScriptedPlayer(const std::string& name) {
    for (const auto& [known, make] : Players())
        if (known == name) return make();
    return nullptr;
}
