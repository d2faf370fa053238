// A long operation running on the interface thread looks, now and then,
// whether the user pressed Esc: the keyboard and mouse input waiting for the
// program is taken and dropped, everything else (paints, timers) runs as
// usual, and a request to close a window stays pending until the operation
// is over.
#pragma once

namespace plateforme {

// True when Esc was among the keyboard input taken.
bool ToucheEchapEnAttente();

}  // namespace plateforme
