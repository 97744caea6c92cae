// Saving a chart through its dialog: the PNG filter chosen decides the
// picture's size, and the folder saved into is where the next dialog opens.

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "chart_fixture.h"
#include "tests/support/qt_printers.h"
#include "chart/export_folder.h"
#include "chart/export_name.h"

namespace nuvrel {
namespace {

class ChartSaveDialog : public ChartTest {
 protected:
  ChartSaveDialog() {
    FillYear();
    SetExportFolder({});
  }
  ~ChartSaveDialog() override { SetExportFolder({}); }

  // Saves Chart1 through its menu; `answer` fills the file dialog in, or
  // rejects it.
  void SaveFromTheMenu(const std::function<void(QFileDialog&)>& answer) {
    QTimer poll;
    poll.setInterval(0);
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || answered) return;
      answered = true;
      answer(*dialog);
      // QFileDialog hides accept(); an answer may have rejected it.
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    const std::unique_ptr<QMenu> menu(Chart(1).CreateContextMenu());
    menu->actions().at(0)->trigger();
    EXPECT_TRUE(answered);
  }
};

TEST_F(ChartSaveDialog, TheChosenPngFilterGivesThePicturesSize) {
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
    QStringList filters;
    SaveFromTheMenu([&](QFileDialog& dialog) {
      filters = dialog.nameFilters();
      dialog.selectNameFilter(filters.value(c.filter));
      dialog.selectFile(path);
    });
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[c.filter],
              QStringLiteral("%1 %2×%3 (*.png)").arg(QString::fromUtf8(c.name)).arg(size.width()).arg(size.height()));
    EXPECT_EQ(filters[3], QStringLiteral("PDF 文書 (*.pdf)"));
    EXPECT_EQ(QImage(path + QStringLiteral(".png")).size(), size);
  }
  EXPECT_EQ(Chart(1).PngSize(PngScale::A4At300Dpi).width(), 2480);
  EXPECT_EQ(Chart(1).PngSize(PngScale::Double), QSize(2 * kWidth, 2 * kHeight));
}

TEST_F(ChartSaveDialog, TheNextDialogOpensInTheFolderLastSavedInto) {
  const QTemporaryDir dir;
  QString first;
  SaveFromTheMenu([&](QFileDialog& dialog) {
    first = dialog.selectedFiles().value(0);
    dialog.selectFile(dir.filePath(QStringLiteral("chart.png")));
  });
  EXPECT_EQ(QFileInfo(first).fileName(), ExportFileName(QString(), Chart(1).Settings().title, QStringLiteral("png")));
  EXPECT_EQ(ExportFolder(), QFileInfo(dir.path()).absoluteFilePath());
  QString second;
  SaveFromTheMenu([&](QFileDialog& dialog) {
    second = dialog.selectedFiles().value(0);
    dialog.selectFile(dir.filePath(QStringLiteral("again.png")));
  });
  EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
  // What the program sets is where the chart's dialog opens.
  const QTemporaryDir other;
  SetExportFolder(other.path());
  QString third;
  SaveFromTheMenu([&](QFileDialog& dialog) {
    third = dialog.selectedFiles().value(0);
    dialog.reject();
  });
  EXPECT_EQ(QFileInfo(third).absolutePath(), QFileInfo(other.path()).absoluteFilePath());
  EXPECT_EQ(ExportFolder(), other.path()) << "a dialog given up on changes nothing";
}

}  // namespace
}  // namespace nuvrel
