#pragma once

#include "ui/tform1.h"

namespace nuvrel {

class Application;

// The program's life: create the window (which runs its start-up), show it
// and run the message loop until it is closed or the program is asked to
// end, then hide it and run its shut-down.
int RunProgram(Application& app, FormFiles files = {});

}  // namespace nuvrel
