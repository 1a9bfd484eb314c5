#pragma once
// THROTTLE_HOT marks code that a frame of a running race runs every time.
// The compiler keeps all of it together, apart from the rest of the game, so
// the whole frame fits the instruction cache at once; spread among the game's
// other code, parts of it pushed each other out of the cache every frame, and
// whether they did changed with any edit anywhere. Mark a function that joins
// the racing frame; leave the rare paths (a lap ended, a fault) unmarked.
#define THROTTLE_HOT [[gnu::hot]]
