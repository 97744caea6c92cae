#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  nuvrel::Application app(argc, argv);
  nuvrel::SetUpApplication(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
