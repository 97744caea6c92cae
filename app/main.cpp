/*
 * Runs start-up in a fixed order: PrepareApplication must come before the application object,
 * SetUpApplication after.
 */
#include "app/application.h"
#include "app/run_loop.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  nuvrel::EnterStartFolder(argc, argv);
  nuvrel::PrepareApplication();
  nuvrel::Application app(argc, argv);
  nuvrel::SetUpApplication(app);
  return nuvrel::RunProgram(app);
}
