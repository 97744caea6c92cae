// Saving a chart's picture and printing it.

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <fstream>

#include "chart_fixture.h"
#include "tests/support/qt_printers.h"

namespace nuvrel {
namespace {

class ChartExport : public ChartTest {
 protected:
  ChartExport() { FillYear(); }
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir m_dir;
};

TEST_F(ChartExport, PngIsThePaintedChartAtItsSize) {
  for (int n = 1; n <= 4; ++n) {
    const QString path = Path("chart.png");
    QString error;
    ASSERT_TRUE(Chart(n).SaveImage(path, &error)) << error.toStdString();
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull()) << n;
    EXPECT_EQ(saved.size(), QSize(kWidth, kHeight));
    // The same pixels as the painting that the screen gets.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), Render(Chart(n)).convertToFormat(QImage::Format_ARGB32))
        << n;
  }
}

TEST_F(ChartExport, PdfAndPrintHoldAPage) {
  ASSERT_TRUE(Chart(2).SaveImage(Path("chart.pdf")));
  const QByteArray pdf = Bytes(Path("chart.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(8).toStdString();
  EXPECT_GT(pdf.size(), 1000);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("printed.pdf"));
  ASSERT_TRUE(Chart(1).Print(printer));
  const QByteArray printed = Bytes(Path("printed.pdf"));
  EXPECT_TRUE(printed.startsWith("%PDF"));
  EXPECT_GT(printed.size(), 1000);
}

TEST_F(ChartExport, AFailedSaveSaysWhyAndTouchesNothing) {
  // A regular file where a folder should be: no one, root included, can
  // create a file below it.
  {
    std::ofstream(Path("plain").toStdString()) << "kept";
  }
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      {"a file used as a folder (PNG)", Path("plain") + "/chart.png"},
      {"a file used as a folder (PDF)", Path("plain") + "/chart.pdf"},
      {"a format no image writer knows", Path("chart.xyz")},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(Chart(1).SaveImage(c.path, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_FALSE(QFile::exists(c.path)) << c.what;
  }
  EXPECT_EQ(Bytes(Path("plain")), "kept");
}

}  // namespace
}  // namespace nuvrel
