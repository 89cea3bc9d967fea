// Registers every component type the game's templates and scenes name.
#pragma once

/// Engine types and game types; safe to call more than once.
void RegisterGameComponents();
