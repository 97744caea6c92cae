// What few runs use is loaded when first used, never with the window: the
// print module (and with it Qt's print support), the workbook writer, the
// image format plugins that the menu bar's overflow icon would bring, and
// the bold face of the report's headings.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPluginLoader>
#include <QProxyStyle>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <string>

#include "print/print_engine.h"
#include "ui/window/printing.h"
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
  EXPECT_FALSE(Mapped("/imageformats/"));
  // Nor the bold face only paper uses.
  EXPECT_FALSE(Mapped("BIZUDPGothic"));

  // The print dialog is the module's; closing it prints nothing.
  AnswerDialogs([&] { form.findChild<QAction*>(QStringLiteral("PrintReportAction"))->trigger(); },
                [](QWidget* modal) { modal->close(); });
  EXPECT_TRUE(Mapped("nuvrel-print.so"));
  EXPECT_EQ(m_messages, 0);
}

// The overflow button shows only when the menus do not fit, and then with
// the icon the platform's style gives it.
TEST(DeferredIconStyle, ANarrowMenuBarShowsItsOverflowButtonWithTheStylesIcon) {
  const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr) << "the application's style is the program's own";
  QWidget window;
  auto* bar = new QMenuBar(&window);
  for (int i = 1; i <= 12; ++i) bar->addMenu(QStringLiteral("メニュー%1").arg(i));
  bar->setGeometry(0, 0, 160, bar->sizeHint().height());
  window.resize(160, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* button = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  ASSERT_FALSE(button->icon().isNull());
  const QIcon expected = style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar);
  EXPECT_EQ(button->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());

  // Asked for by anything else, the icon is there at once.
  EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
}

}  // namespace
}  // namespace nuvrel
