#pragma once
// The terminal's colour pairs; without colours every pair draws plain and the
// drawing leans on bold and reverse video instead.

namespace terminal {

enum Pair : short { kNormal = 1, kFocus, kPanel, kRace, kAdMain, kAdFallback, kWarn, kPlayer, kRival, kTrack };

}  // namespace terminal
