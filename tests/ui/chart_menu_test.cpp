// A chart's context menu in the window: what it offers, and saving through
// its dialog, where the PNG filter chosen decides the picture's size and
// the folder saved into is where the next dialog opens.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/failure_text.h"
#include "chart_fixture.h"
#include "tests/support/qt_printers.h"
#include "ui/window/chart_menu.h"
#include "ui/texts/export_name.h"
#include "ui/window/failure_report.h"
#include "ui/window/file_saver.h"

namespace nuvrel {
namespace {

// Joins the filled charts to a FileSaver and a ChartMenu built on it, and collects the failures
// handed to the sink in m_failures, so that a test can tell a save that went well from one that
// was reported as failed.
class ChartMenuTest : public LedgerChartTest {
 protected:
  ChartMenuTest() {
    FillHouseholdYear();
    SetFailureSink([this](std::exception_ptr failure) { m_failures.push_back(failure); });
  }
  // The sink's function holds `this`, so it is taken out here, while m_failures still exists; a
  // later failure would otherwise be pushed into a destroyed fixture.
  ~ChartMenuTest() override { SetFailureSink({}); }

  // A separator is an action too and would appear here as an empty text, so comparing the whole
  // list also shows that the menu holds nothing besides the expected entries.
  static QStringList Texts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << action->text();
    return texts;
  }

  // Saves Chart1 through its menu; `answer` fills the file dialog in, or
  // rejects it.
  void SaveFromTheMenu(const std::function<void(QFileDialog&)>& answer) {
    // The action returns only when its modal dialog has closed, so nothing written after trigger()
    // could answer it. The timer ticks inside the dialog's own event loop and answers from there;
    // an interval of 0 makes it tick whenever that loop is idle.
    QTimer poll;
    poll.setInterval(0);
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // Ticks that come before the dialog is up find no QFileDialog and wait for the next one.
      // `answered` is set before the answer runs, so a tick from an event loop nested in the
      // answer or in accept() cannot fill the dialog in twice.
      if (dialog == nullptr || answered) return;
      answered = true;
      answer(*dialog);
      // QFileDialog hides accept(); an answer may have rejected it.
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    const std::unique_ptr<QMenu> menu(m_menu.Create(&Chart(1)));
    // Actions are found by position, saving being the first. A failed ASSERT leaves only this
    // helper, not the test that called it, so callers check the results themselves.
    ASSERT_EQ(menu->actions().at(0)->text(), "画像として保存…");
    menu->actions().at(0)->trigger();
    // Catches an action that came back without a file dialog, where the checks in `answer` would
    // silently never have run.
    EXPECT_TRUE(answered);
  }

  // Must stay above m_menu: members are constructed in the order of their declaration, and the
  // menu is built from the saver.
  FileSaver m_saver{&m_window};
  ChartMenu m_menu{m_saver};
  std::vector<std::exception_ptr> m_failures;
};

TEST_F(ChartMenuTest, OffersSaveAndPrintAndShowAllWhereTheChartZooms) {
  const struct {
    int chart;
    QStringList texts;
  } cases[] = {
      {1, {"画像として保存…", "印刷…", "全体を表示"}},
      {3, {"画像として保存…", "印刷…", "全体を表示"}},
      {2, {"画像として保存…", "印刷…"}},
      {4, {"画像として保存…", "印刷…"}},
  };
  // Charts 1 and 3 are the bar charts, which can be zoomed and so have a third entry; the pies, 2
  // and 4, stop at two.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chart);
    const std::unique_ptr<QMenu> menu(m_menu.Create(&Chart(c.chart)));
    ASSERT_EQ(Texts(*menu), c.texts);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu.get());
    ASSERT_NE(accessible, nullptr);
    // The counts must agree before children and actions are paired by index below; a screen reader
    // then meets the same names in the same order as the eye does.
    ASSERT_EQ(accessible->childCount(), c.texts.size());
    for (int i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(menu->actions().at(i)->objectName(), c.texts[i]);
      EXPECT_EQ(accessible->child(i)->text(QAccessible::Name), c.texts[i]);
    }
  }
}

TEST_F(ChartMenuTest, ShowAllIsThereWhileZoomedAndUndoesTheZoom) {
  ChartView& chart = Chart(1);
  // Unzoomed, the third entry is present but disabled, so index 2 is valid in both states. The
  // zoomed state is checked on a menu created after ZoomTo.
  const std::unique_ptr<QMenu> unzoomed(m_menu.Create(&chart));
  EXPECT_FALSE(unzoomed->actions().at(2)->isEnabled());
  chart.ZoomTo({0, 3, 0, 200}, false);
  const std::unique_ptr<QMenu> menu(m_menu.Create(&chart));
  QAction* all = menu->actions().at(2);
  ASSERT_TRUE(all->isEnabled());
  all->trigger();
  // Going back to the whole may be animated, so the zoom is read only once the chart has come to
  // rest, with five seconds as the limit.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.Animating(); }, 5000));
  EXPECT_FALSE(chart.Zoom());
}

// The chart asks; the menu attached to it opens where it asked.
TEST_F(ChartMenuTest, OpensWhereTheChartAsks) {
  m_menu.Attach(&Chart(2));
  m_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  const QPoint at = Chart(2).mapToGlobal(QPoint(200, 100));
  emit Chart(2).contextMenuRequested(at);
  // These checks run after the signal has returned, so the menu must open without blocking; a
  // handler that waited for a choice would hang the test at the emit.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parentWidget(), &Chart(2));
  EXPECT_EQ(Texts(*menu), QStringList({"画像として保存…", "印刷…"}));
  EXPECT_EQ(menu->pos(), at);
  menu->close();
}

TEST_F(ChartMenuTest, TheChosenPngFilterGivesThePicturesSize) {
  const QTemporaryDir dir;
  struct Case {
    int filter;  // its place in the dialog's list
    const char* name;
    PngScale scale;
  };
  const Case cases[] = {
      {0, "PNG 画像 等倍", PngScale::Screen},
      {1, "PNG 画像 2倍", PngScale::Double},
      {2, "PNG 画像 A4幅 300dpi", PngScale::A4At300Dpi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QSize size = Chart(1).PngSize(c.scale);
    const QString path = dir.filePath(QStringLiteral("chart%1").arg(c.filter));  // the suffix is added
    // Declared outside the answer because the dialog is gone when the list is checked, and an
    // ASSERT inside the lambda would leave only the lambda.
    QStringList filters;
    SaveFromTheMenu([&](QFileDialog& dialog) {
      filters = dialog.nameFilters();
      dialog.selectNameFilter(filters.value(c.filter));
      dialog.selectFile(path);
    });
    ASSERT_EQ(filters.size(), 4);
    // The filter's text promises the picture's size, so it is compared with PngSize: at double
    // scale the chart of 772 by 209 gives "1544×418". The file read back below must then keep that
    // promise.
    EXPECT_EQ(filters[c.filter],
              QStringLiteral("%1 %2×%3 (*.png)").arg(QString::fromUtf8(c.name)).arg(size.width()).arg(size.height()));
    EXPECT_EQ(filters[3], QStringLiteral("PDF 文書 (*.pdf)"));
    EXPECT_EQ(QImage(path + QStringLiteral(".png")).size(), size);
  }
  // A4 is 210 mm wide, and 210 / 25.4 × 300 is 2480.3, hence 2480 pixels.
  EXPECT_EQ(Chart(1).PngSize(PngScale::A4At300Dpi).width(), 2480);
  EXPECT_EQ(Chart(1).PngSize(PngScale::Double), QSize(2 * kWidth, 2 * kHeight));
  EXPECT_TRUE(m_failures.empty());
}

// The picture's format goes by the name: the PDF filter adds ".pdf", and a
// suffix typed under any filter stays and decides.
TEST_F(ChartMenuTest, TheNameDecidesTheFormat) {
  const QTemporaryDir dir;
  const struct {
    const char* typed;
    int filter;
    const char* written;
    const char* startsWith;
  } cases[] = {
      {"bare", 3, "bare.pdf", "%PDF-"},
      {"typed.pdf", 0, "typed.pdf", "%PDF-"},
      {"typed.jpg", 0, "typed.jpg", "\xFF\xD8\xFF"},
      {"typed.png", 3, "typed.png", "\x89PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SaveFromTheMenu([&](QFileDialog& dialog) {
      dialog.selectNameFilter(dialog.nameFilters().value(c.filter));
      dialog.selectFile(dir.filePath(QString::fromLatin1(c.typed)));
    });
    QFile file(dir.filePath(QString::fromLatin1(c.written)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's first bytes tell its real format whatever its name says. Only as many are read as
    // the signature has: five for "%PDF-", three for the JPEG.
    const QByteArray start(c.startsWith);
    EXPECT_EQ(file.read(start.size()), start);
  }
  EXPECT_TRUE(m_failures.empty());
}

TEST_F(ChartMenuTest, TheNextDialogOpensInTheFolderLastSavedInto) {
  m_menu.SetNamePrefix(&Chart(1), QStringLiteral("2026年"));
  const QTemporaryDir dir;
  QString first;
  SaveFromTheMenu([&](QFileDialog& dialog) {
    // Read before selectFile() replaces it: this is the name and folder the dialog proposed by
    // itself.
    first = dialog.selectedFiles().value(0);
    dialog.selectFile(dir.filePath(QStringLiteral("chart.png")));
  });
  EXPECT_EQ(QFileInfo(first).fileName(), ExportFileName(QStringLiteral("2026年"), Chart(1).Settings().title,
                                                        QStringLiteral("png")));
  // The folder is remembered by the save itself; the second dialog must then open there without
  // SetFolder having been called.
  EXPECT_EQ(m_saver.Folder(), QFileInfo(dir.path()).absoluteFilePath());
  QString second;
  SaveFromTheMenu([&](QFileDialog& dialog) {
    second = dialog.selectedFiles().value(0);
    dialog.selectFile(dir.filePath(QStringLiteral("again.png")));
  });
  EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
  // What the program sets is where the chart's dialog opens.
  const QTemporaryDir other;
  m_saver.SetFolder(other.path());
  QString third;
  SaveFromTheMenu([&](QFileDialog& dialog) {
    third = dialog.selectedFiles().value(0);
    // Rejecting hides the dialog, so SaveFromTheMenu does not accept it afterwards.
    dialog.reject();
  });
  EXPECT_EQ(QFileInfo(third).absolutePath(), QFileInfo(other.path()).absoluteFilePath());
  EXPECT_EQ(m_saver.Folder(), other.path()) << "a dialog given up on changes nothing";
  EXPECT_TRUE(m_failures.empty());
}

// A chart that cannot paint cannot be saved: its failure is reported once,
// as what it is, and nothing is written.
TEST_F(ChartMenuTest, AChartThatCannotPaintIsReportedOnceAndWritesNothing) {
  // The handler is called for axis labels while the chart is drawn, so the exception starts in the
  // middle of rendering the picture.
  Chart(1).SetAxisLabelHandler(
      [](const ChartAxis&, const ChartSeries*, int, QString&) { throw std::runtime_error("label"); });
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.png"));
  SaveFromTheMenu([&](QFileDialog& dialog) { dialog.selectFile(path); });
  ASSERT_EQ(m_failures.size(), 1u) << "at once, from inside the action";
  EXPECT_EQ(test::WhatOf(m_failures[0]), "label");
  EXPECT_FALSE(QFile::exists(path));
  // A save that failed does not count as saved into: the folder stays unset, though the dialog was
  // accepted.
  EXPECT_TRUE(m_saver.Folder().isEmpty());
}

}  // namespace
}  // namespace nuvrel
