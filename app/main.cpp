#include "ui/application.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  nuvrel::EnterStartFolder(argc, argv);
  nuvrel::PrepareApplication();
  nuvrel::Application app(argc, argv);
  return nuvrel::RunProgram(app);
}
