// A series' points and their automatic colours.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/support/qt_printers.h"
#include "chart/chart_series.h"

namespace nuvrel {
namespace {

// Index i and i + 16 are checked in one pass, so 0 to 31 are covered: 16 gives the red of 0 again,
// and 31 the black of 15.
TEST(Palette, HasTheSixteenColoursInTurn) {
  const QColor expected[16] = {
      {255, 0, 0},   {0, 128, 0},   {255, 255, 0}, {0, 0, 255},     {255, 255, 255}, {128, 128, 128},
      {255, 0, 255}, {0, 128, 128}, {0, 0, 128},   {128, 0, 0},     {0, 255, 0},     {128, 128, 0},
      {128, 0, 128}, {192, 192, 192}, {0, 255, 255}, {0, 0, 0},
  };
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(PaletteColour(i), expected[i]) << i;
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
  // Three points hold positions 0 to 2, so 3 is the first one past the end and has to throw
  // instead of reading beyond the values.
  EXPECT_THROW(s.Value(3), std::out_of_range);
}

// Five points with automatic colours and one with its own go in, so a colour left over from either
// kind would show after the clear.
TEST(ChartSeries, ClearRemovesPointsLabelsAndColours) {
  ChartSeries s(SeriesKind::Pie);
  for (int i = 0; i < 5; ++i) s.Add(i, QStringLiteral("p%1").arg(i));
  s.Add(9, "own", QColor(1, 2, 3));
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  // Counting starts again at 0: position, label and colour of the first.
  s.Add(7, "first");
  ASSERT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Label(0), "first");
  // A position still counting from the six removed points would give the palette's colour 6 here.
  EXPECT_EQ(s.Colour(0), PaletteColour(0));
}

// Eighteen points run two past the sixteen colours, so positions 16 and 17 show the wrap to 0 and
// 1.
TEST(ChartSeries, AutomaticColoursComeFromThePaletteOrTheSeries) {
  ChartSeries each(SeriesKind::Bar);
  each.SetColourEachPoint(true);
  ChartSeries one(SeriesKind::Bar);
  one.SetSeriesColour(QColor(255, 128, 128));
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
  // Position 18 would otherwise take palette colour 18 % 16 = 2, which is yellow.
  EXPECT_EQ(each.Colour(18), QColor(Qt::cyan));
  // Pies colour each slice unless told otherwise.
  EXPECT_TRUE(ChartSeries(SeriesKind::Pie).ColourEachPoint());
  EXPECT_FALSE(ChartSeries(SeriesKind::Bar).ColourEachPoint());
}

TEST(ChartSeries, EveryChangeAsksForARepaint) {
  ChartSeries s(SeriesKind::Bar);
  QSignalSpy changed(&s, &ChartSeries::changed);
  s.Add(1, QString());
  s.SetTitle("t");
  s.Clear();
  s.SetSeriesColour(Qt::red);
  // The exact count fails on a lost signal and on a doubled one alike.
  EXPECT_EQ(changed.count(), 4);
}

}  // namespace
}  // namespace nuvrel
