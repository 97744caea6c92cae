#pragma once

#include "ui/tform1.h"

namespace nuvrel {

class Application;

// What must be settled before the application object exists: the banner
// engine needs a graphics context shared with the window's, which costs a
// whole GL stack in memory and start time, so it is asked for only when the
// banner will be shown.
void PrepareApplication();

// The program's one option, for its desktop entry (which cannot expand a
// home folder): "--data-home" starts it in the user's data folder for
// Nuvrel, made when missing, so the ledger lives there. Without it the
// ledger is in the folder the program was started from.
void EnterStartFolder(int argc, char** argv);

// The program's life: create the window (which runs its start-up), show it
// and run the message loop until it is closed or the program is asked to
// end, then hide it and run its shut-down.
int RunProgram(Application& app, FormFiles files = {});

}  // namespace nuvrel
