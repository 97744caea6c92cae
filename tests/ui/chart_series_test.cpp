// A series' points, their automatic colours, and the window's chart set-up.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include "window_fixture.h"
#include "ui/chart/chart_view.h"
#include "ui/chart/ledger_charts.h"

namespace nuvrel {
namespace {

TEST(Palette, HasTheSixteenColoursInTurn) {
  const QColor expected[16] = {
      {255, 0, 0},   {0, 128, 0},   {255, 255, 0}, {0, 0, 255},     {255, 255, 255}, {128, 128, 128},
      {255, 0, 255}, {0, 128, 128}, {0, 0, 128},   {128, 0, 0},     {0, 255, 0},     {128, 128, 0},
      {128, 0, 128}, {192, 192, 192}, {0, 255, 255}, {0, 0, 0},
  };
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(PaletteColour(i), expected[i]) << i;
    // The palette repeats after sixteen, so index 16 gives red again, as index 0 does.
    EXPECT_EQ(PaletteColour(i + 16), expected[i]) << i;
  }
}

TEST(ChartSeries, AppendsAtThePositionOfItsCount) {
  ChartSeries s(SeriesKind::Bar);
  EXPECT_EQ(s.Count(), 0);
  s.Add(1.5, "a");
  s.Add(-2, QString());
  s.Add(0, "c", Qt::blue);
  ASSERT_EQ(s.Count(), 3);
  EXPECT_EQ(s.Value(1), -2);
  EXPECT_EQ(s.Label(0), "a");
  EXPECT_EQ(s.Label(1), "");
  EXPECT_EQ(s.Values(), (std::vector<double>{1.5, -2, 0}));
  // Three points occupy positions 0 to 2; asking for position 3 throws instead of reading past the
  // end.
  EXPECT_THROW(s.Value(3), std::out_of_range);
}

TEST(ChartSeries, ClearRemovesPointsLabelsAndColours) {
  ChartSeries s(SeriesKind::Pie);
  for (int i = 0; i < 5; ++i) s.Add(i, QStringLiteral("p%1").arg(i));
  // One point with a colour of its own among the automatic ones, so that Clear has both sorts to
  // remove.
  s.Add(9, "own", QColor(1, 2, 3));
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  // Counting starts again at 0: position, label and colour of the first.
  s.Add(7, "first");
  ASSERT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Label(0), "first");
  EXPECT_EQ(s.Colour(0), PaletteColour(0));
}

TEST(ChartSeries, AutomaticColoursComeFromThePaletteOrTheSeries) {
  ChartSeries each(SeriesKind::Bar);
  each.SetColourEachPoint(true);
  ChartSeries one(SeriesKind::Bar);
  one.SetSeriesColour(QColor(255, 128, 128));
  // Eighteen points run two past the sixteen colours, so positions 16 and 17 show the palette
  // starting over, while the other series keeps its single colour throughout.
  for (int i = 0; i < 18; ++i) {
    each.Add(i, QString());
    one.Add(i, QString());
  }
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(each.Colour(i), PaletteColour(i % 16)) << i;
    EXPECT_EQ(one.Colour(i), QColor(255, 128, 128)) << i;
  }
  EXPECT_EQ(each.Colour(11), QColor(128, 128, 0));  // "12月" is olive
  EXPECT_EQ(each.Colour(16), QColor(255, 0, 0));
  // A colour given with the point wins over either.
  each.Add(1, QString(), Qt::cyan);
  EXPECT_EQ(each.Colour(18), QColor(Qt::cyan));
  // Pies colour each slice unless told otherwise.
  EXPECT_TRUE(ChartSeries(SeriesKind::Pie).ColourEachPoint());
  EXPECT_FALSE(ChartSeries(SeriesKind::Bar).ColourEachPoint());
}

TEST(ChartSeries, EveryChangeAsksForARepaint) {
  ChartSeries s(SeriesKind::Bar);
  // The spy is attached after construction and counts only the four calls below. The exact count
  // demands one signal for each of them: a silent change would leave the chart stale, and a
  // doubled signal would fail here too.
  QSignalSpy changed(&s, &ChartSeries::changed);
  s.Add(1, QString());
  s.SetTitle("t");
  s.Clear();
  s.SetSeriesColour(Qt::red);
  EXPECT_EQ(changed.count(), 4);
}

// Builds the charts directly instead of through LedgerChartTest, so that the tests see what
// SetUpLedgerCharts alone does to fresh ones. The window is given as their parent and deletes them
// with itself, so the fixture frees nothing.
class LedgerCharts : public ::testing::Test {
 protected:
  LedgerCharts() {
    for (int i = 0; i < 4; ++i) {
      m_charts[static_cast<std::size_t>(i)] = new ChartView(&m_window);
      m_charts[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    }
    m_series = SetUpLedgerCharts(m_charts);
  }
  QWidget m_window;
  std::array<ChartView*, 4> m_charts{};
  LedgerSeries m_series{};
};

TEST_F(LedgerCharts, ChartsGetTheirTitlesAndLooks) {
  const struct {
    const char* title;
    bool bars;
    MarginPercents margins;
  } expected[] = {
      {"年間\u3000C/CO2\u3000排出量(kg)", true, {1, 1, 0, 0}},
      {"種類別CO2排出量(kg)", false, {4, 4, 3, 3}},
      {"年間\u3000金額(円)", true, {1, 1, 0, 0}},
      {"種類別金額", false, {4, 4, 3, 3}},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const ChartSettings& s = m_charts[i]->Settings();
    EXPECT_EQ(s.title, QString::fromUtf8(expected[i].title)) << i;
    // One flag stands for three settings because they go together here: the bar charts have axes,
    // zoom and clip their series, and the pies do none of these.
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
    EXPECT_EQ(s.textColour, QColor(Qt::black));
  }
}

TEST_F(LedgerCharts, SeriesGetTheirNamesKindsAndLooks) {
  const struct {
    // `chart` is an index into m_charts and counts from 0, so BarSeries1 with 2 belongs to the
    // widget named "Chart3".
    ChartSeries* series;
    int chart;
    const char* name;
    SeriesKind kind;
    const char* title;
    bool colourEach;
    int offset;
    int line;
  } expected[] = {
      {m_series.Series1, 0, "Series1", SeriesKind::Bar, "C", false, -60, 20},
      {m_series.Series2, 0, "Series2", SeriesKind::Bar, "CO2", false, 60, 20},
      {m_series.Series3, 1, "Series3", SeriesKind::Pie, "", true, 0, 8},
      {m_series.BarSeries1, 2, "BarSeries1", SeriesKind::Bar, "金額", true, 0, 20},
      {m_series.PieSeries1, 3, "PieSeries1", SeriesKind::Pie, "", true, 0, 8},
  };
  for (const auto& e : expected) {
    // Stops the test at a series that was not set up, since the checks below go through the
    // pointer.
    ASSERT_NE(e.series, nullptr) << e.name;
    EXPECT_EQ(e.series->objectName(), e.name);
    // The chart is the series' QObject parent and so deletes it; the pointers in m_series own
    // nothing and are valid only as long as the charts live.
    EXPECT_EQ(e.series->parent(), m_charts[static_cast<std::size_t>(e.chart)]) << e.name;
    EXPECT_EQ(e.series->Kind(), e.kind) << e.name;
    EXPECT_EQ(e.series->Title(), QString::fromUtf8(e.title)) << e.name;
    EXPECT_EQ(e.series->ColourEachPoint(), e.colourEach) << e.name;
    EXPECT_EQ(e.series->OffsetPercent(), e.offset) << e.name;
    EXPECT_EQ(e.series->MarkLineLength(), e.line) << e.name;
    EXPECT_TRUE(e.series->MarksShown()) << e.name;
    // Setting up adds no points; the series stay empty until a ledger fills them.
    EXPECT_EQ(e.series->Count(), 0) << e.name;
    if (e.kind == SeriesKind::Bar) {
      EXPECT_EQ(e.series->BarWidthPercent(), 40) << e.name;
    }
  }
  // Only these two have one colour for the whole series; the other three colour each point.
  EXPECT_EQ(m_series.Series1->SeriesColour(), QColor(255, 128, 128));
  EXPECT_EQ(m_series.Series2->SeriesColour(), QColor(192, 192, 192));
  // The order counts as well as the membership: C comes before CO2 in the first chart.
  EXPECT_EQ(m_charts[0]->Series(), (std::vector<ChartSeries*>{m_series.Series1, m_series.Series2}));
  EXPECT_EQ(m_charts[1]->Series().size(), 1u);
}

}  // namespace
}  // namespace nuvrel
