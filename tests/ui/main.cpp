#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "app/application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window keeps the user's save folder in their settings: never the
  // real ones.
  QStandardPaths::setTestModeEnabled(true);
  nuvrel::Application app(argc, argv);
  nuvrel::SetUpApplication(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
