#pragma once

namespace rotavo {

// The people to rescue, the raft's goal, the sea and the kill zones.
void RegisterRescueComponents();

}  // namespace rotavo
