#include <QCoreApplication>

#include "ui/application.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  // The browser engine shares its GL context with the window's; this must
  // be said before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  nuvrel::Application app(argc, argv);
  return nuvrel::RunProgram(app);
}
