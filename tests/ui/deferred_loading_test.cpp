// What few runs use is loaded when first used, never with the window: the
// print module (and with it Qt's print support) and the workbook writer.

#include <QAction>
#include <QPluginLoader>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>

#include "print/print_engine.h"
#include "ui/printing.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

bool Mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find(name) != std::string::npos;
}

TEST(PrintModule, IsLookedForBesideTheProgramTheInstalledTreeThenTheBuildFolder) {
  const auto candidates = PrintModuleCandidates("/opt/app/bin");
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], "/opt/app/bin/nuvrel-print.so");
  EXPECT_EQ(candidates[1], "/opt/app/bin/../lib/nuvrel/nuvrel-print.so");
  EXPECT_EQ(candidates[2], std::filesystem::path(NUVREL_MODULE_BUILD_DIR) / "nuvrel-print.so");
}

TEST(PrintModule, OffersThePrintEngine) {
  QPluginLoader loader(QStringLiteral(NUVREL_PRINT_MODULE));
  EXPECT_NE(qobject_cast<PrintEngine*>(loader.instance()), nullptr) << loader.errorString().toStdString();
}

class DeferredLoading : public WindowTest {};

TEST_F(DeferredLoading, TheShownWindowHasNeitherUntilTheyAreUsed) {
  if (Mapped("nuvrel-print.so") || Mapped("libxlsxwriter")) GTEST_SKIP() << "an earlier test in this process used them";
  MainWindow& form = Start();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::qWait(50);
  EXPECT_FALSE(Mapped("nuvrel-print.so"));
  EXPECT_FALSE(Mapped("libxlsxwriter"));

  // The print dialog is the module's; closing it prints nothing.
  AnswerDialogs([&] { form.findChild<QAction*>(QStringLiteral("PrintReportAction"))->trigger(); },
                [](QWidget* modal) { modal->close(); });
  EXPECT_TRUE(Mapped("nuvrel-print.so"));
  EXPECT_EQ(m_messages, 0);
}

}  // namespace
}  // namespace nuvrel
