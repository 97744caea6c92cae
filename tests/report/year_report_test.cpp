// The year's report: one landscape A4 page whose every word lies inside the
// margins, with the title, the ledger's grouped numbers, the charts on
// white, the rates and the day printed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/household_comparison.h"
#include "core/registration.h"
#include "report/paper_fonts.h"
#include "storage/household_reference_file.h"
#include "storage/saving_measures_file.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/pdf_content.h"
#include "tests/support/pdf_words.h"
#include "tests/support/qt_printers.h"
#include "chart/chart_view.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/fonts.h"
#include "ui/ledger/ledger_charts.h"
#include "print/printer_job.h"
#include "report/year_report.h"
#include "ui/texts/report_guide.h"

namespace nuvrel {
namespace {

// A4 in points, and the 10 mm margin.
constexpr double kA4Long = 841.89;
constexpr double kA4Short = 595.28;
constexpr double kMarginPoints = 10 / 25.4 * 72;

// A text as pdftotext gives it back: without its blanks, which only part
// words.
QString Squeezed(QString text) {
  text.removeIf([](QChar c) { return c.isSpace(); });
  return text;
}

// The words on the line of `word` up to it, from the left, joined.
QString LineUpTo(const test::PdfPage& page, const test::PdfWord& word) {
  std::vector<const test::PdfWord*> line;
  for (const test::PdfWord& other : page.words) {
    if (std::abs(other.box.center().y() - word.box.center().y()) < 1 && other.box.right() <= word.box.right()) {
      line.push_back(&other);
    }
  }
  std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->box.left() < b->box.left(); });
  QString joined;
  for (const test::PdfWord* w : line) joined += w->text;
  return joined;
}

class YearReportTest : public ::testing::Test {
 protected:
  YearReportTest() {
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
      m_charts[i] = new ChartView(&m_window);
      m_charts[i]->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
      m_charts[i]->resize(772, 209);
    }
    m_series = SetUpLedgerCharts(m_charts);
    m_table.FillInitial();
    // A household's year: more electricity in winter and summer, so that
    // the yearly money runs into the hundreds of thousands.
    for (int month = 1; month <= 12; ++month) {
      const int season = month <= 2 || month >= 12 ? 150 : (month >= 7 && month <= 8 ? 120 : 0);
      RegisterMonth(m_table, m_rates, MonthRow(month), {330 + season, 22, 30, 0, 45, 0, season / 3, 6},
                    NumberFormat{});
    }
    RecalculateTotals(m_table, m_rates, NumberFormat{});
    FillCharts(m_table, m_series, NumberFormat{});
  }

  YearReport Report() const {
    YearReport report;
    report.title = QStringLiteral("2026年 CO2排出量の記録");
    report.table = &m_table;
    for (std::size_t i = 0; i < m_charts.size(); ++i) report.charts[i] = m_charts[i];
    for (int number = 1; number <= kRateCount; ++number) {
      report.rates.emplace_back(RateCaption(number), QString::fromStdString(m_rates.Text(number)));
    }
    report.printed = QDate(2026, 3, 14);
    report.font = WindowFont();
    return report;
  }
  // The report written each way it leaves the program, as a PDF: exported,
  // and printed to a file.
  std::vector<std::pair<const char*, QString>> WrittenEveryWay(const YearReport& report) {
    const QString exported = m_dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(WriteYearReportPdf(exported, report));
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    EXPECT_TRUE(PrintOn(printer, YearReportPrintJob([&] { return report; })));
    return {{"PDF file", exported}, {"printer", printed}};
  }
  QString Total(int column) const {
    return GroupedCellText(QString::fromStdString(m_table.CellText(column, AmountTotalRow)), {});
  }

  QWidget m_window;
  std::array<ChartView*, 4> m_charts{};
  LedgerSeries m_series{};
  LedgerTable m_table;
  RateSettings m_rates;
  QTemporaryDir m_dir;
};

// A ledger text as the report shows it.
TEST(GroupedCellText, GroupsTheWholePartOfPlainNumbersOnly) {
  const NumberSeparators plain;
  const NumberSeparators european{QStringLiteral("."), QStringLiteral(",")};
  struct Case {
    const char* text;
    NumberSeparators separators;
    const char* shown;
  };
  const Case cases[] = {
      {"0", plain, "0"},
      {"999", plain, "999"},
      {"1000", plain, "1,000"},
      {"1234567", plain, "1,234,567"},
      {"-1234.5678", plain, "-1,234.5678"},
      {"123456.123456789", plain, "123,456.123456789"},
      {"1234,5", european, "1.234,5"},
      // Not a plain decimal: as it is.
      {"1234,5", plain, "1234,5"},
      {"5E-5", plain, "5E-5"},
      {"1.5E+20", plain, "1.5E+20"},
      {"1234.", plain, "1234."},
      {"電力(kwh)", plain, "電力(kwh)"},
      {"１２３４", plain, "１２３４"},
      {"", plain, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupedCellText(QString::fromUtf8(c.text), c.separators), QString::fromUtf8(c.shown)) << c.text;
  }
}

// Whether written as a PDF or printed, the page is the same: A4 turned to
// landscape, every word inside the margins, the whole year on it.
TEST_F(YearReportTest, EveryWayOutGivesOneLandscapeA4PageWithTheYearInsideTheMargins) {
  const std::pair<const char*, std::function<QString()>> ways[] = {
      {"PDF file",
       [&] {
         const QString path = m_dir.filePath(QStringLiteral("report.pdf"));
         QString reason;
         EXPECT_TRUE(WriteYearReportPdf(path, Report(), &reason)) << reason.toStdString();
         return path;
       }},
      {"printer",
       [&] {
         const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(path);
         EXPECT_TRUE(PrintOn(printer, YearReportPrintJob([&] { return Report(); })));
         return path;
       }},
  };
  for (const auto& [way, write] : ways) {
    SCOPED_TRACE(way);
    const std::vector<test::PdfPage> pages = test::ReadPdfWords(write());
    ASSERT_EQ(pages.size(), 1u);
    const test::PdfPage& page = pages[0];
    EXPECT_NEAR(page.size.width(), kA4Long, 1);
    EXPECT_NEAR(page.size.height(), kA4Short, 1);
    // pdftotext writes its boxes to a few decimals.
    const double rounding = 0.01;
    const QRectF inside = QRectF(QPointF(), page.size)
                              .adjusted(kMarginPoints - rounding, kMarginPoints - rounding,
                                        -kMarginPoints + rounding, -kMarginPoints + rounding);
    ASSERT_GT(page.words.size(), 200u);
    for (const test::PdfWord& word : page.words) {
      EXPECT_TRUE(inside.contains(word.box)) << word.text.toStdString() << " at " << ::testing::PrintToString(word.box);
    }
    const QString all = page.Joined();
    EXPECT_TRUE(all.contains(QStringLiteral("2026年CO2排出量の記録"))) << "the title";
    EXPECT_TRUE(all.contains(QStringLiteral("印刷日2026年3月14日"))) << "the day printed";
    const QString money = Total(AmountColumn);
    ASSERT_TRUE(money.contains(QLatin1Char(','))) << money.toStdString();
    EXPECT_TRUE(all.contains(money)) << "the year's money " << money.toStdString();
    // Each rate on the line of its caption.
    for (int number = 1; number <= kRateCount; ++number) {
      const QString caption = Squeezed(RateCaption(number));
      const QString value = GroupedCellText(QString::fromStdString(m_rates.Text(number)), {});
      const bool found = std::any_of(page.words.begin(), page.words.end(), [&](const test::PdfWord& word) {
        return word.text == value && LineUpTo(page, word).endsWith(caption + value);
      });
      EXPECT_TRUE(found) << caption.toStdString() << " " << value.toStdString();
    }
    // Every label of the ledger, its headings and the charts' titles.
    for (int row = 1; row < kLedgerRows; ++row) {
      EXPECT_TRUE(all.contains(QString::fromStdString(m_table.CellText(0, row)))) << row;
    }
    for (const ChartView* chart : m_charts) {
      // A title's blanks part it into words, read wherever they stand.
      QString title = chart->Settings().title;
      std::replace_if(title.begin(), title.end(), [](QChar c) { return c.isSpace(); }, QLatin1Char(' '));
      for (const QString& part : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(all.contains(part)) << chart->Settings().title.toStdString();
      }
    }
    // The smallest text, by the height of its word's box (a face's ascent
    // and descent together are at least its size).
    for (const test::PdfWord& word : page.words) {
      EXPECT_GE(word.box.height(), kReportMinimumPoints - 0.05) << word.text.toStdString();
    }
  }
}

// The layout's own account of its faces and places, for the page sizes of a
// PDF and of a preview's screen.
TEST_F(YearReportTest, NoFaceIsSmallerThanTheMinimumAndNothingCrossesTheMargins) {
  // The widest ledger there is: every quantity at its largest.
  LedgerTable widest;
  widest.FillInitial();
  MonthQuantities largest;
  largest.fill(999999999);
  for (int month = 1; month <= 12; ++month) RegisterMonth(widest, m_rates, MonthRow(month), largest, NumberFormat{});
  RecalculateTotals(widest, m_rates, NumberFormat{});
  for (const auto& [ledger, table] : {std::pair{"a household's", &m_table}, std::pair{"the widest", &widest}})
  for (const int dpi : {72, 96, 300, 1200}) {
    SCOPED_TRACE(ledger);
    SCOPED_TRACE(dpi);
    YearReport report = Report();
    report.table = table;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QRectF page(0, 0, 297 / 25.4 * dpi, 210 / 25.4 * dpi);
    const YearReportLayout layout = LayOutYearReport(page, &device, report);
    EXPECT_GE(layout.titlePoints, kReportMinimumPoints);
    EXPECT_GE(layout.textPoints, kReportMinimumPoints);
    EXPECT_GE(layout.tablePoints, kReportMinimumPoints);
    EXPECT_GE(layout.chartTextPoints, kReportMinimumPoints);
    const double margin = kReportMarginMm / 25.4 * dpi;
    EXPECT_EQ(layout.content, page.adjusted(margin, margin, -margin, -margin));
    std::vector<std::pair<const char*, QRectF>> parts = {
        {"title", layout.title}, {"printed", layout.printed}, {"table", layout.table}, {"rates", layout.rates}};
    for (const QRectF& chart : layout.charts) parts.emplace_back("chart", chart);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(layout.content.adjusted(-0.01, -0.01, 0.01, 0.01).contains(parts[i].second)) << parts[i].first;
      EXPECT_FALSE(parts[i].second.isEmpty()) << parts[i].first;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(parts[i].second.intersects(parts[j].second)) << parts[i].first << " and " << parts[j].first;
      }
    }
    double columns = 0;
    for (double width : layout.columnWidths) columns += width;
    EXPECT_NEAR(columns, layout.table.width(), 0.01);
    // The charts are not thumbnails: each takes a fair part of the page.
    for (const QRectF& chart : layout.charts) {
      EXPECT_GT(chart.width(), page.width() / 3);
      EXPECT_GT(chart.height(), page.height() / 6);
    }
  }
}

// The charts are drawn on white for paper; the window keeps its grey.
TEST_F(YearReportTest, TheChartsArePaintedOnWhite) {
  QImage image(842, 595, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(72 / 0.0254));
  image.setDotsPerMeterY(qRound(72 / 0.0254));
  image.fill(Qt::red);
  const YearReport report = Report();
  {
    QPainter painter(&image);
    PaintYearReport(painter, image.rect(), report);
  }
  const YearReportLayout layout = LayOutYearReport(image.rect(), &image, report);
  for (const QRectF& chart : layout.charts) {
    const QPoint corner = chart.topLeft().toPoint() + QPoint(2, 2);
    EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::white)) << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::white)) << "the margin";
  const QColor grey = m_charts[0]->palette().color(QPalette::Button);
  ASSERT_NE(grey, QColor(Qt::white));
  QImage screen(100, 50, QImage::Format_RGB32);
  {
    QPainter painter(&screen);
    m_charts[0]->Paint(painter, QRectF(0, 0, 100, 50));
  }
  EXPECT_EQ(QColor(screen.pixel(1, 1)), grey);
}

// A year whose rates are not known says so in their place.
TEST_F(YearReportTest, AYearWithoutRatesShowsItsNote) {
  YearReport report = Report();
  report.rates.clear();
  report.ratesNote = QStringLiteral("この年の係数は記録されていません。");
  const QString path = m_dir.filePath(QStringLiteral("past.pdf"));
  ASSERT_TRUE(WriteYearReportPdf(path, report));
  const std::vector<test::PdfPage> pages = test::ReadPdfWords(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].Joined().contains(QStringLiteral("この年の係数は記録されていません。")));
  EXPECT_FALSE(pages[0].Joined().contains(RateCaption(1).remove(QLatin1Char(' '))));
}

// A report that cannot be written says why and leaves nothing behind.
TEST_F(YearReportTest, AFailedWriteSaysWhyAndLeavesNothing) {
  QFile blocker(m_dir.filePath(QStringLiteral("a file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString paths[] = {
      m_dir.filePath(QStringLiteral("no such folder/report.pdf")),
      m_dir.filePath(QStringLiteral("a file/report.pdf")),
      m_dir.path(),  // a folder where the file would go
  };
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    QString reason;
    EXPECT_FALSE(WriteYearReportPdf(path, Report(), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(QFileInfo(path).isFile());
  }
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{QStringLiteral("a file")});
}

// Paper has no pixels: every line the page strokes, the charts' included,
// has a width of its own, and each way out names the year and its maker.
TEST_F(YearReportTest, EveryWayOutHasLinesOfTheirOwnWidthATitleAndAMaker) {
  for (const auto& [way, path] : WrittenEveryWay(Report())) {
    SCOPED_TRACE(way);
    const std::vector<double> widths = test::StrokeWidths(path);
    ASSERT_GT(widths.size(), 100u);
    // The charts' grid is the finest line: a quarter point.
    EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 0.25 - 0.01);
    const QMap<QString, QString> properties = test::PdfProperties(path);
    EXPECT_EQ(properties.value(QStringLiteral("Title")), QStringLiteral("2026年 CO2排出量の記録"));
    EXPECT_EQ(properties.value(QStringLiteral("Creator")), QStringLiteral("Nuvrel"));
    EXPECT_TRUE(test::PdfIsSound(path));
  }
}

// A heading is drawn once, in a bold face of its own: a bold made up by
// drawing the text twice is read twice ("１月", "１月"; "CC計") by every
// reader that extracts it.
TEST_F(YearReportTest, EveryHeadingIsReadOnceByEitherReader) {
  QStringList headings = {QStringLiteral("2026年 CO2排出量の記録"), QStringLiteral("計算に使った係数と料金")};
  for (int column = 1; column < kLedgerColumns; ++column) {
    headings << QString::fromStdString(m_table.CellText(column, 0));
  }
  for (int row = 1; row < kLedgerRows; ++row) headings << QString::fromStdString(m_table.CellText(0, row));
  // A reader may part a chart's title at its wide spaces, and "年間　金額(円)"
  // then holds a heading's text on a line of its own.
  QStringList titleParts;
  for (const ChartView* chart : m_charts) {
    QString title = chart->Settings().title;
    std::replace_if(title.begin(), title.end(), [](QChar c) { return c.isSpace(); }, QLatin1Char(' '));
    titleParts << title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  for (const auto& [way, path] : WrittenEveryWay(Report())) {
    SCOPED_TRACE(way);
    const std::pair<const char*, QString> readers[] = {{"poppler", test::PopplerText(path)},
                                                       {"MuPDF", test::MuPdfText(path)}};
    for (const auto& [reader, text] : readers) {
      SCOPED_TRACE(reader);
      ASSERT_FALSE(text.isEmpty());
      // Each reader gives a cell or a heading a line of its own.
      QStringList lines = text.split(QLatin1Char('\n'));
      for (QString& line : lines) line = line.trimmed();
      for (const QString& heading : headings) {
        EXPECT_GE(lines.count(heading), 1) << heading.toStdString();
        EXPECT_LE(lines.count(heading), 1 + titleParts.count(heading)) << heading.toStdString();
      }
    }
  }
  // The bold is a face of its own in the file.
  QFile file(m_dir.filePath(QStringLiteral("report.pdf")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("BIZUDPGothic-Bold"));
}

// Bold only where a family has a bold face; otherwise no emphasis at all.
TEST(EmphasisFont, IsARealBoldFaceOrNone) {
  ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")));
  ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("BIZ UDPGothic")));
  EXPECT_FALSE(HasRealBold(QStringLiteral("IPAPGothic")));
  EXPECT_TRUE(HasRealBold(QStringLiteral("BIZ UDPGothic")));
  EXPECT_FALSE(HasRealBold(QStringLiteral("No Such Family")));
  QFont gothic(QStringLiteral("IPAPGothic"));
  gothic.setPointSizeF(7.5);
  QFont bizRegular(QStringLiteral("BIZ UDPGothic"));
  bizRegular.setPointSizeF(7.5);
  const struct {
    const char* what;
    QFont regular;
    QStringList boldFamilies;
    QString family;  // of the emphasis
    bool bold;
  } cases[] = {
      {"a family without bold: the paper's bold family", gothic, PaperBoldFamilies(), QStringLiteral("BIZ UDPGothic"),
       true},
      {"a family with bold: its own", bizRegular, {QStringLiteral("IPAPGothic")}, QStringLiteral("BIZ UDPGothic"), true},
      {"no bold anywhere: no emphasis", gothic, {QStringLiteral("No Such Family"), QStringLiteral("IPAPMincho")},
       QStringLiteral("IPAPGothic"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QFont emphasis = EmphasisFont(c.regular, c.boldFamilies);
    EXPECT_EQ(QFontInfo(emphasis).family(), c.family);
    EXPECT_EQ(emphasis.bold(), c.bold);
    EXPECT_EQ(emphasis.pointSizeF(), 7.5);
  }
}

// The second page: the target or that none is set, the year beside a
// household like ours with the statistics' source, and the three measures
// that would save the most with theirs; the first page as it was.
class YearReportGuideTest : public YearReportTest {
 protected:
  YearReport WithGuide(std::optional<QStringList> target = std::nullopt) const {
    YearReport report = Report();
    ReportGuideYear year;
    year.table = &m_table;
    year.name = QStringLiteral("2026年");
    year.settings = &m_rates;
    year.target = std::move(target);
    report.guide = MakeYearReportGuide(year);
    return report;
  }
};

// A data file of the program's that cannot be read leaves its section
// saying so, naming the file; the rest of the page, and the paper, stand.
TEST_F(YearReportGuideTest, ADataFileThatCannotBeReadLeavesItsSectionSayingWhy) {
  struct Case {
    const char* what;
    std::filesystem::path file;
    bool comparison;
    bool measures;
  };
  const Case cases[] = {
      {"the statistics", HouseholdReferencePath(), false, true},
      {"the measures", SavingMeasuresPath(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.file.empty());
    nuvrel::testing::FailOpensOf(c.file.string(), EACCES);
    const YearReport report = WithGuide();
    nuvrel::testing::ClearFaults();
    EXPECT_EQ(!report.guide->comparisonRows.empty(), c.comparison);
    EXPECT_EQ(!report.guide->measureRows.empty(), c.measures);
    const QString said = report.guide->comparisonNotes.join(u' ') + report.guide->measuresNote;
    EXPECT_TRUE(said.contains(QStringLiteral("読めないため"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(c.file.filename().string()))) << said.toStdString();
    const auto written = WrittenEveryWay(report);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(test::ReadPdfWords(written.front().second).size(), 2u);
  }
}

TEST_F(YearReportGuideTest, EveryWayOutGivesASecondPageOfTheComparisonAndTheMeasuresWithTheirSources) {
  const YearReport report = WithGuide();
  // Petrol 540 L and city gas 360 m3 a year: eco-driving and the bath at a
  // tenth of them, then the steadier driving at its published 29.29 L.
  const QStringList measures = {QStringLiteral("ふんわりアクセル「eスタート」"),
                                QStringLiteral("入浴は間隔をあけずに（追い焚きをしない）"),
                                QStringLiteral("加減速の少ない運転")};
  ASSERT_EQ(report.guide->measureRows.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(report.guide->measureRows[static_cast<std::size_t>(i)][0], measures[i]);
  const QStringList texts = {
      QString::fromUtf8(kNoTargetText),
      QStringLiteral("家庭CO2統計の「この家のような世帯」との比較"),
      QStringLiteral("自動車燃料（ガソリン＋軽油）"),
      QStringLiteral("世帯の情報が設定されていないため、全世帯（全体）の平均と比べています。"),
      QString::fromUtf8(kStatisticsFactorNote),
      QStringLiteral("出典: 家庭部門のCO2排出実態統計調査（家庭CO2統計）令和4年度（2022年度）確報値（環境省）"),
      QStringLiteral("2022年度 第6-4-1表"),
      QStringLiteral("出典: 資源エネルギー庁 省エネポータルサイト「無理のない省エネ節約」"),
      QStringLiteral("https://kuruma-news.jp/post/864819/2"),
      QStringLiteral("https://www.gline-toyama.com/eco/column/index003.html"),
  };
  for (const auto& [way, path] : WrittenEveryWay(report)) {
    SCOPED_TRACE(way);
    const std::vector<test::PdfPage> pages = test::ReadPdfWords(path);
    ASSERT_EQ(pages.size(), 2u);
    // The first page is the year as before.
    EXPECT_TRUE(pages[0].Joined().contains(QStringLiteral("2026年CO2排出量の記録")));
    EXPECT_TRUE(pages[0].Joined().contains(Total(AmountColumn)));
    EXPECT_FALSE(pages[0].Joined().contains(QStringLiteral("目標は設定されていません")));
    const test::PdfPage& page = pages[1];
    EXPECT_NEAR(page.size.width(), kA4Long, 1);
    EXPECT_NEAR(page.size.height(), kA4Short, 1);
    const QRectF inside = QRectF(QPointF(), page.size)
                              .adjusted(kMarginPoints - 0.01, kMarginPoints - 0.01, -kMarginPoints + 0.01,
                                        -kMarginPoints + 0.01);
    for (const test::PdfWord& word : page.words) {
      EXPECT_TRUE(inside.contains(word.box)) << word.text.toStdString();
      EXPECT_GE(word.box.height(), kReportMinimumPoints - 0.05) << word.text.toStdString();
    }
    const QString joined = page.Joined();
    for (const QString& text : texts + measures) EXPECT_TRUE(joined.contains(Squeezed(text))) << text.toStdString();
    // Both readers extract the page's text, the source and the measures.
    for (const QString& extracted : {test::PopplerText(path), test::MuPdfText(path)}) {
      const QString squeezed = Squeezed(extracted);
      ASSERT_FALSE(squeezed.isEmpty());
      for (const QString& text : texts + measures) {
        EXPECT_TRUE(squeezed.contains(Squeezed(text))) << text.toStdString();
      }
    }
  }
}

TEST_F(YearReportGuideTest, ATargetGivenIsShownInPlaceOfTheNoteThatNoneIsSet) {
  const QStringList target = {QStringLiteral("目標: 基準の年より 5 % 少なく"),
                              QStringLiteral("3月まで: 目標より 42 kg 少ない")};
  const QString path = m_dir.filePath(QStringLiteral("target.pdf"));
  ASSERT_TRUE(WriteYearReportPdf(path, WithGuide(target)));
  const std::vector<test::PdfPage> pages = test::ReadPdfWords(path);
  ASSERT_EQ(pages.size(), 2u);
  for (const QString& line : target) EXPECT_TRUE(pages[1].Joined().contains(Squeezed(line))) << line.toStdString();
  EXPECT_FALSE(pages[1].Joined().contains(Squeezed(QString::fromUtf8(kNoTargetText))));
}

// However much the page is given, its texts keep the minimum size; what
// fits is shown at a larger one.
TEST_F(YearReportGuideTest, TheTextsComeDownToFitButNeverBelowTheMinimum) {
  YearReport report = WithGuide();
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(qRound(300 / 0.0254));
  device.setDotsPerMeterY(qRound(300 / 0.0254));
  const QRectF page(0, 0, 297 / 25.4 * 300, 210 / 25.4 * 300);
  EXPECT_EQ(YearReportGuidePoints(page, &device, report), 9.0);
  for (int i = 0; i < 60; ++i) report.guide->comparisonNotes << QStringLiteral("長い説明の行 %1").arg(i);
  const double points = YearReportGuidePoints(page, &device, report);
  EXPECT_EQ(points, kReportMinimumPoints);
  // Painted, it stays white outside the margins.
  QImage image(int(page.width()), int(page.height()), QImage::Format_RGB32);
  image.setDotsPerMeterX(device.dotsPerMeterX());
  image.setDotsPerMeterY(device.dotsPerMeterY());
  image.fill(Qt::red);
  {
    QPainter painter(&image);
    PaintYearReportGuide(painter, page, report);
  }
  const int margin = int(kReportMarginMm / 25.4 * 300) - 2;
  for (int x = 0; x < image.width(); x += 37) {
    EXPECT_EQ(QColor(image.pixel(x, image.height() - margin)), QColor(Qt::white)) << x;
  }
}

}  // namespace
}  // namespace nuvrel
