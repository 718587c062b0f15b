#pragma once

namespace game {

// In a sanitizer build, keeps every shared library loaded so far in memory until
// the process ends; elsewhere does nothing. Called once the window and the sound
// device are up, so the leak check at exit still finds what their drivers hold.
void keepLibrariesForTheLeakCheck();

}  // namespace game
