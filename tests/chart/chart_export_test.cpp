// Saving a chart's picture and printing it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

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
  // The page's size in points, from the PDF's MediaBox.
  static QSizeF MediaBox(const QByteArray& pdf) {
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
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

TEST_F(ChartExport, PngSizeFollowsTheScale) {
  const struct {
    const char* what;
    PngScale scale;
    QSize size;
    int dotsPerMeter;  // 0: whatever QImage gives by default
  } cases[] = {
      {"1x", PngScale::Screen, QSize(kWidth, kHeight), 0},
      {"2x", PngScale::Double, QSize(2 * kWidth, 2 * kHeight), 0},
      // 210 mm at 300 dpi; 2480 * 209 / 772 = 671.4.
      {"A4 width", PngScale::A4At300Dpi, QSize(2480, 671), 11811},
  };
  for (const auto& c : cases) {
    const QString path = Path("chart.png");
    QString error;
    EXPECT_EQ(Chart(2).PngSize(c.scale), c.size) << c.what;
    ASSERT_TRUE(Chart(2).SaveImage(path, &error, c.scale)) << c.what << error.toStdString();
    const QImage saved(path);
    EXPECT_EQ(saved.size(), c.size) << c.what;
    if (c.dotsPerMeter) {
      EXPECT_EQ(saved.dotsPerMeterX(), c.dotsPerMeter) << c.what;
      EXPECT_EQ(saved.dotsPerMeterY(), c.dotsPerMeter) << c.what;
    }
  }
}

TEST_F(ChartExport, TwiceTheSizeIsPaintedAfreshNotEnlarged) {
  ASSERT_TRUE(Chart(1).SaveImage(Path("1x.png"), nullptr, PngScale::Screen));
  ASSERT_TRUE(Chart(1).SaveImage(Path("2x.png"), nullptr, PngScale::Double));
  const QImage small = QImage(Path("1x.png")).convertToFormat(QImage::Format_RGB32);
  const QImage large = QImage(Path("2x.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(large.size(), small.size() * 2);

  // An image blown up pixel by pixel is made of uniform 2 x 2 blocks; a
  // painting at twice the size has finer edges inside many of them.
  int mixedBlocks = 0;
  for (int y = 0; y < large.height(); y += 2) {
    for (int x = 0; x < large.width(); x += 2) {
      const QRgb p = large.pixel(x, y);
      if (large.pixel(x + 1, y) != p || large.pixel(x, y + 1) != p || large.pixel(x + 1, y + 1) != p) ++mixedBlocks;
    }
  }
  EXPECT_GT(mixedBlocks, 1000);

  // Nor is it the small one enlarged smoothly: the lines and letters are
  // sharp, so many pixels differ plainly from such an enlargement.
  const QImage smooth = small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int different = 0;
  for (int y = 0; y < large.height(); ++y) {
    for (int x = 0; x < large.width(); ++x) {
      const QRgb a = large.pixel(x, y);
      const QRgb b = smooth.pixel(x, y);
      if (std::abs(qGray(a) - qGray(b)) > 64) ++different;
    }
  }
  EXPECT_GT(different, 1000);

  // The same chart all the same: the picture's colours are those of the
  // screen's painting.
  std::set<QRgb> smallColours;
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) smallColours.insert(small.pixel(x, y));
  }
  EXPECT_TRUE(smallColours.count(large.pixel(0, 0))) << "background";
}

TEST_F(ChartExport, PdfIsAnA4PageTurnedToTheChart) {
  const struct {
    const char* what;
    QSize chart;
    QSizeF page;  // points, to the nearest
  } cases[] = {
      {"wide: landscape", QSize(kWidth, kHeight), QSizeF(842, 595)},
      {"tall: portrait", QSize(300, 600), QSizeF(595, 842)},
      {"square: portrait", QSize(400, 400), QSizeF(595, 842)},
  };
  for (const auto& c : cases) {
    Chart(2).resize(c.chart);
    ASSERT_EQ(Chart(2).size(), c.chart) << c.what;
    const QString path = Path("chart.pdf");
    QString error;
    ASSERT_TRUE(Chart(2).SaveImage(path, &error)) << c.what << error.toStdString();
    const QByteArray pdf = Bytes(path);
    const QSizeF page = MediaBox(pdf);
    EXPECT_NEAR(page.width(), c.page.width(), 1) << c.what;
    EXPECT_NEAR(page.height(), c.page.height(), 1) << c.what;
    // Drawn as lines and letters, with no picture inside.
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << c.what;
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
