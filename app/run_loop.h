#pragma once

#include "storage/ledger_session.h"

namespace nuvrel {

class Application;

// The program's life: create the window (which runs its start-up), show it
// and run the message loop until it is closed or the program is asked to
// end; then hide the window, save its files, and report a failed save.
int RunProgram(Application& app, SessionFiles files = {});

}  // namespace nuvrel
