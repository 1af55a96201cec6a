#pragma once

namespace rotavo {

// The game's state that outlives scenes back to a fresh start: the stage number, the last layout
// and the high-score flag, the current level and mission manager, the player state and the
// catalogue's records, the timers and their clock, the ad counter and the achievements reported.
// Nothing is deleted: the next use reads the data folder's files again.
void ResetGameStatics();

}  // namespace rotavo
