// The idle player: levels up when the button shows and closes every panel, and buys nothing. What
// the game does for a player who only looks in now and then.
#pragma once

#include "sim/ScriptedPlayer.h"

class IdlePlayer : public ScriptedPlayer {
public:
    IdlePlayer() : ScriptedPlayer("idle") {}
};
