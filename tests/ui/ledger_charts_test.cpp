// The ledger's four charts: their set-up and faces, the month names of the
// monthly charts, and the separators of their numbers.

#include <QFontInfo>
#include <QLocale>

#include <vector>

#include "chart_fixture.h"
#include "core/errors.h"
#include "core/ledger_table.h"
#include "ui/ledger/ledger_charts.h"
#include "ui/window/fonts.h"
#include "tests/support/qt_printers.h"
#include "chart/chart_series.h"

namespace nuvrel {
namespace {

using LedgerCharts = LedgerChartTest;

// One face for the window and the charts: figures stay legible and the
// first paint loads a single font.
TEST(ChartFont, IsTheWindowsProportionalGothic) {
  // QFontInfo describes the font Qt actually resolved, not the one asked for, so a machine without
  // the face fails here even if ChartFont names it correctly.
  const QFontInfo info(ChartFont(12));
  // Either family will do, as which of the two resolves depends on the fonts installed where the
  // test runs.
  EXPECT_TRUE(info.family() == QStringLiteral("ＭＳ Ｐゴシック") || info.family() == QStringLiteral("IPAPGothic"))
      << info.family().toStdString();
  // Comparing the resolved families also catches the case where the two requests name the same
  // face but end in different substitutes.
  EXPECT_EQ(info.family(), QFontInfo(WindowFont()).family());
  EXPECT_EQ(info.pixelSize(), 12);
}

TEST_F(LedgerCharts, ChartsGetTheirTitlesAndLooks) {
  const struct {
    const char* title;
    // One flag stands for three settings checked below: charts with bars show axes, can be zoomed
    // and clip their series, and pies do none of these.
    bool bars;
    MarginPercents margins;
  } expected[] = {
      {"年間\u3000C/CO2\u3000排出量(kg)", true, {1, 1, 0, 0}},
      {"種類別CO2排出量(kg)", false, {4, 4, 3, 3}},
      {"年間\u3000金額(円)", true, {1, 1, 0, 0}},
      {"種類別金額", false, {4, 4, 3, 3}},
  };
  // The table follows the order of m_charts, counted from 0; the streamed index tells which chart
  // failed.
  for (std::size_t i = 0; i < 4; ++i) {
    const ChartSettings& s = m_charts[i]->Settings();
    EXPECT_EQ(s.title, QString::fromUtf8(expected[i].title)) << i;
    EXPECT_EQ(s.axesVisible, expected[i].bars) << i;
    EXPECT_EQ(s.zoomEnabled, expected[i].bars) << i;
    EXPECT_EQ(s.clipSeries, expected[i].bars) << i;
    EXPECT_EQ(s.margins.top, expected[i].margins.top) << i;
    EXPECT_EQ(s.margins.left, expected[i].margins.left) << i;
    EXPECT_TRUE(s.view3D);
    EXPECT_EQ(s.depthPercent, 15);
    EXPECT_TRUE(s.legendVisible);
    EXPECT_EQ(s.titleColour, QColor(Qt::blue));
    EXPECT_EQ(s.titleFont.pixelSize(), 12);
    EXPECT_EQ(s.textFont.pixelSize(), 12);
    EXPECT_EQ(s.titleFont, ChartFont(12)) << i;
    EXPECT_EQ(s.textFont, ChartFont(12)) << i;
    EXPECT_EQ(s.textColour, QColor(Qt::black));
  }
}

TEST_F(LedgerCharts, SeriesGetTheirNamesKindsAndLooks) {
  const struct {
    ChartSeries* series;
    // An index into m_charts, from 0. Chart(n) in the later tests counts from 1, so chart 0 here
    // is Chart(1) there.
    int chart;
    const char* name;
    SeriesKind kind;
    const char* title;
    bool colourEach;
    // The two bar series that share chart 0 are shifted by equal amounts in opposite directions,
    // -60 and 60, so they stand side by side; a series without a neighbour stays at 0.
    int offset;
    int line;
  } expected[] = {
      {m_series.carbonPerMonth, 0, "Series1", SeriesKind::Bar, "C", false, -60, 20},
      {m_series.co2PerMonth, 0, "Series2", SeriesKind::Bar, "CO2", false, 60, 20},
      {m_series.co2PerResource, 1, "Series3", SeriesKind::Pie, "", true, 0, 8},
      {m_series.moneyPerMonth, 2, "BarSeries1", SeriesKind::Bar, "金額", true, 0, 20},
      {m_series.moneyPerResource, 3, "PieSeries1", SeriesKind::Pie, "", true, 0, 8},
  };
  for (const auto& e : expected) {
    // Has to be an ASSERT: the lines after it dereference the pointer.
    ASSERT_NE(e.series, nullptr) << e.name;
    EXPECT_EQ(e.series->objectName(), e.name);
    // The chart is the Qt parent of its series, so it deletes them with itself; the pointers in
    // m_series own nothing.
    EXPECT_EQ(e.series->parent(), m_charts[static_cast<std::size_t>(e.chart)]) << e.name;
    EXPECT_EQ(e.series->Kind(), e.kind) << e.name;
    EXPECT_EQ(e.series->Title(), QString::fromUtf8(e.title)) << e.name;
    EXPECT_EQ(e.series->ColourEachPoint(), e.colourEach) << e.name;
    EXPECT_EQ(e.series->OffsetPercent(), e.offset) << e.name;
    EXPECT_EQ(e.series->MarkLineLength(), e.line) << e.name;
    EXPECT_TRUE(e.series->MarksShown()) << e.name;
    EXPECT_EQ(e.series->Count(), 0) << e.name;
    if (e.kind == SeriesKind::Bar) {
      EXPECT_EQ(e.series->BarWidthPercent(), 40) << e.name;
    }
  }
  // Only these two have a colour of their own to check, since the other series in the table colour
  // each point separately.
  EXPECT_EQ(m_series.carbonPerMonth->SeriesColour(), QColor(255, 128, 128));
  EXPECT_EQ(m_series.co2PerMonth->SeriesColour(), QColor(192, 192, 192));
  // Over the two bars, the target's line, empty and no part of the chart
  // until there is a target.
  EXPECT_EQ(m_charts[0]->Series(),
            (std::vector<ChartSeries*>{m_series.carbonPerMonth, m_series.co2PerMonth, m_series.co2Target}));
  EXPECT_EQ(m_series.co2Target->objectName(), QStringLiteral("TargetSeries"));
  EXPECT_EQ(m_series.co2Target->Kind(), SeriesKind::Line);
  EXPECT_EQ(m_series.co2Target->Title(), QStringLiteral("目標"));
  EXPECT_EQ(m_series.co2Target->Count(), 0);
  EXPECT_FALSE(m_series.co2Target->TakesPart());
  EXPECT_EQ(m_charts[1]->Series().size(), 1u);
}

TEST_F(LedgerCharts, MonthlyChartsNameTheirMonthsUnderTheBarsOnly) {
  FillHouseholdYear();
  for (int n : {1, 3}) {
    // The set-up's handler, watched: what it leaves is what is drawn.
    const AxisLabelHandler months = Chart(n).LabelHandler();
    // The wrapper below calls this handler, so an empty one must end the test here.
    ASSERT_TRUE(months) << n;
    QStringList bottom;
    QStringList left;
    // The wrapper refers to locals of this loop pass, so the chart has to be rendered before the
    // pass ends.
    Chart(n).SetAxisLabelHandler([&](const ChartAxis& axis, const ChartSeries* s, int index, QString& text) {
      // The handler edits the text in place; without a copy there would be nothing to compare the
      // value labels with.
      const QString before = text;
      months(axis, s, index, text);
      if (axis.position == AxisPosition::Bottom) {
        bottom << text;
      } else {
        EXPECT_EQ(text, before) << "value labels stay";
        left << text;
      }
    });
    Render(Chart(n));
    QStringList names;
    for (int m = 1; m <= 12; ++m) names << QString::number(m) + QStringLiteral("月");
    // Comparing whole lists also checks order and number: a month skipped, or labelled twice in
    // one render, makes the lists differ.
    EXPECT_EQ(bottom, names) << n;
    // Without a label on the left axis, the check inside the wrapper would never have run and
    // would pass unnoticed.
    EXPECT_FALSE(left.isEmpty()) << n;
  }
  // The pies have no axes and no handler.
  EXPECT_FALSE(Chart(2).LabelHandler());
  EXPECT_FALSE(Chart(4).LabelHandler());
}

TEST_F(LedgerCharts, AHouseholdYearFillsEveryChart) {
  FillHouseholdYear();
  EXPECT_EQ(m_series.carbonPerMonth->Count(), 12);
  EXPECT_EQ(m_series.co2PerMonth->Count(), 12);
  EXPECT_EQ(m_series.moneyPerMonth->Count(), 12);
  // The pies have a point per resource, not per month, and the two differ: 8 for CO2, 7 for money.
  EXPECT_EQ(m_series.co2PerResource->Count(), 8);
  EXPECT_EQ(m_series.moneyPerResource->Count(), 7);
  for (int n = 1; n <= 4; ++n) {
    PaintedFrame frame;
    const QImage image = Render(Chart(n), &frame);
    EXPECT_GT(InkIn(image, image.rect()), 0) << n;
    // Charts 1 and 3 are the monthly ones, so an odd number means bars: 3 % 2 is 1, 4 % 2 is 0.
    EXPECT_EQ(frame.bars, n % 2 == 1) << n;
  }
}

// The charts hold the nearest double of each cell's text, not of a value
// cut to 15 digits; and a table they cannot read changes none of them.
TEST_F(LedgerCharts, ValuesAreTheCellsRoundedToDoublesAndABadCellChangesNoChart) {
  LedgerTable table;
  table.FillInitial();
  // The double nearest to this text is the same one as for 0.1, which is why the check below can
  // ask for exact equality.
  table.SetCellText(CarbonColumn, 3, "0.10000000000000001");
  table.SetCellText(CarbonDioxideColumn, 3, "0.37");
  table.SetCellText(AmountColumn, 3, "1234.5678");
  FillCharts(table, m_series, NumberFormat{});
  // Table rows count months from 1 and points count from 0, so March, row 3, is point 2.
  EXPECT_EQ(m_series.carbonPerMonth->Value(2), 0.1);
  EXPECT_EQ(m_series.co2PerMonth->Value(2), 0.37);
  EXPECT_EQ(m_series.moneyPerMonth->Value(2), 1234.5678);

  table.SetCellText(AmountColumn, 5, "");  // May's money: the last figure read
  EXPECT_THROW(FillCharts(table, m_series, NumberFormat{}), CellTextError);
  // The bad cell comes up only after the other figures were read. A fill that emptied the series
  // first, or added points while reading, would leave some of them short of 12.
  for (const ChartSeries* s : {m_series.carbonPerMonth, m_series.co2PerMonth, m_series.moneyPerMonth}) {
    EXPECT_EQ(s->Count(), 12);
  }
  EXPECT_EQ(m_series.co2PerResource->Count(), 8);
  // Still the figure of the first, successful fill.
  EXPECT_EQ(m_series.moneyPerMonth->Value(2), 1234.5678);
}

TEST(ChartSeparators, AreTheLocalesGroupingWithTheLedgersDecimalSeparator) {
  const struct {
    QLocale locale;
    char decimal;
    const char* group;
    const char* decimalText;
  } cases[] = {
      {QLocale::c(), '.', ",", "."},
      {QLocale(QLocale::German, QLocale::Germany), ',', ".", ","},
      // The decimal separator is the ledger's, whatever the locale's.
      {QLocale(QLocale::German, QLocale::Germany), '.', ".", "."},
      {QLocale(QLocale::English, QLocale::UnitedStates), ',', ",", ","},
  };
  for (const auto& c : cases) {
    // Group and decimal come from different sources and may coincide: German with '.' gives "."
    // for both, and US English with ',' gives "," for both. The grouping is not changed to keep
    // them apart.
    const NumberSeparators separators = ChartSeparatorsOf(c.locale, c.decimal);
    EXPECT_EQ(separators.group, QString::fromUtf8(c.group)) << c.locale.name().toStdString();
    EXPECT_EQ(separators.decimal, QString::fromUtf8(c.decimalText)) << c.locale.name().toStdString();
  }
}

}  // namespace
}  // namespace nuvrel
