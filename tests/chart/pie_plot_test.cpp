// A pie's layout: its ellipse, slices, rim and marks, worked out apart from
// the painting, and kept between paintings only while nothing it depends
// on changes.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "chart_fixture.h"
#include "tests/support/qt_printers.h"
#include "chart/chart_paint.h"
#include "chart/pie_plot.h"

namespace nuvrel {
namespace {

// Spans 10 to 410 across and 20 to 220 down. Its corner is off the origin, so a layout that
// ignored the area's position would fail.
const QRectF kArea(10, 20, 400, 200);

// Points get no label and no colour, so slices take the palette in order. A flat pie is made by
// switching view3D off, which leaves it without thickness.
PiePlot LayOut(const std::vector<double>& values, bool marks = true, bool flat = false,
               const NumberSeparators& separators = {}) {
  ChartSeries series(SeriesKind::Pie);
  for (double v : values) series.Add(v, QString());
  series.SetMarksShown(marks);
  ChartSettings settings;
  settings.view3D = !flat;
  return LayOutPiePlot(kArea, settings, separators, series, QFontMetricsF(settings.textFont));
}

// Whether a point lies on the ellipse's outline.
bool OnEllipse(const QRectF& e, const QPointF& p) {
  // Distances from the centre are divided by the half axes, which turns the ellipse into a circle
  // of radius 1: on the outline x * x + y * y is 1.
  const double x = (p.x() - e.center().x()) / (e.width() / 2);
  const double y = (p.y() - e.center().y()) / (e.height() / 2);
  return std::fabs(x * x + y * y - 1) < 1e-9;
}

// The ellipse takes all of `space`, to the pixel round it.
void ExpectFills(const QRectF& ellipse, const QRectF& space) {
  EXPECT_NEAR(ellipse.left(), space.left(), 1) << "left";
  EXPECT_NEAR(ellipse.top(), space.top(), 1) << "top";
  EXPECT_NEAR(ellipse.right(), space.right(), 1) << "right";
  EXPECT_NEAR(ellipse.bottom(), space.bottom(), 1) << "bottom";
}

// Spans are each value's share of 360 by size, and starts add them up from 0: {1, 1, 2} sums to 4
// and gives 90, 90 and 180, while {-1, 3} counts as 1 and 3 and gives 90 and 270. 270 is 6
// o'clock, so the near half runs from 180 to 360 and rims are cut to it: the slice from 90 to 270
// keeps only 180 to 270.
TEST(PiePlot, SlicesRimsAndEdgesFollowTheData) {
  const struct {
    const char* what;
    std::vector<double> values;
    std::vector<SliceAngle> slices;
    std::vector<std::pair<double, double>> rims;  // from, to
    int edges;
  } cases[] = {
      // The far half has no rim; the near half's slice has one, and both of
      // its sides show.
      {"a half and two quarters", {1, 1, 2}, {{0, 90}, {90, 90}, {180, 180}}, {{180, 360}}, 6},
      // Where two slices meet on the near half the rim shows a side.
      {"four quarters", {1, 1, 1, 1}, {{0, 90}, {90, 90}, {180, 90}, {270, 90}}, {{180, 270}, {270, 360}}, 9},
      {"a slice across 6 o'clock", {1, 2, 1}, {{0, 90}, {90, 180}, {270, 90}}, {{180, 270}, {270, 360}}, 7},
      // A slice that is the whole pie has no edge of its own; one with no
      // span has no wedge and no edges.
      {"one slice", {5}, {{0, 360}}, {{180, 360}}, 0},
      {"a slice of nothing", {0, 5}, {{0, 0}, {0, 360}}, {{180, 360}}, 0},
      {"negative values share by size", {-1, 3}, {{0, 90}, {90, 270}}, {{180, 360}}, 4},
  };
  for (const auto& c : cases) {
    const PiePlot plot = LayOut(c.values);
    EXPECT_FALSE(plot.empty) << c.what;
    // Asserted, because the loop below indexes both lists by the same position.
    ASSERT_EQ(plot.slices.size(), c.slices.size()) << c.what;
    for (std::size_t i = 0; i < plot.slices.size(); ++i) {
      EXPECT_NEAR(plot.slices[i].start, c.slices[i].start, 1e-9) << c.what << " " << i;
      EXPECT_NEAR(plot.slices[i].span, c.slices[i].span, 1e-9) << c.what << " " << i;
      EXPECT_EQ(plot.slices[i].colour, PaletteColour(static_cast<int>(i))) << c.what << " " << i;
      // A slice without span stays in the list with an empty wedge, so later slices keep their
      // position and colour: in {0, 5} the 5 still takes palette colour 1.
      EXPECT_EQ(plot.slices[i].wedge.isEmpty(), c.slices[i].span <= 0) << c.what << " " << i;
    }
    ASSERT_EQ(plot.rims.size(), c.rims.size()) << c.what;
    for (std::size_t i = 0; i < plot.rims.size(); ++i) {
      EXPECT_NEAR(plot.rims[i].from, c.rims[i].first, 1e-9) << c.what << " " << i;
      EXPECT_NEAR(plot.rims[i].to, c.rims[i].second, 1e-9) << c.what << " " << i;
      EXPECT_LT(plot.rims[i].colour.value(), 255) << "shaded";
    }
    // The counts fit two radii for each slice with a span short of 360, plus one line down the rim
    // where slices meet inside the near half: four quarters give 8 + 1 = 9, a half and two
    // quarters 6 + 0.
    EXPECT_EQ(plot.edges.size(), c.edges) << c.what;
    for (const QLineF& edge : plot.edges) {
      // An edge is either a radius from the centre of the top ellipse to its outline, or a line
      // straight down the rim by the thickness.
      const bool fromCentre = edge.p1() == plot.top.center() && OnEllipse(plot.top, edge.p2());
      const bool down = OnEllipse(plot.top, edge.p1()) && edge.p2() == edge.p1() + QPointF(0, plot.thickness);
      EXPECT_TRUE(fromCentre || down) << c.what;
    }
    EXPECT_FALSE(plot.rimOutline.isEmpty()) << c.what;
  }
}

// Values that are all 0 have no sum to divide by, so no slice gets a span, yet slices and marks
// still number as many as the points.
TEST(PiePlot, NothingToShareLeavesAnEmptyOutlineWithMarksSpreadRound) {
  for (const std::vector<double>& values : {std::vector<double>{0, 0, 0, 0}, std::vector<double>{0}}) {
    const PiePlot plot = LayOut(values);
    EXPECT_TRUE(plot.empty);
    ASSERT_EQ(plot.slices.size(), values.size());
    for (const PieSlice& slice : plot.slices) {
      EXPECT_EQ(slice.span, 0);
      EXPECT_TRUE(slice.wedge.isEmpty());
    }
    EXPECT_TRUE(plot.rims.empty());
    EXPECT_TRUE(plot.edges.empty());
    EXPECT_FALSE(plot.rimOutline.isEmpty()) << "the outline still shows";
    ASSERT_EQ(plot.marks.size(), values.size());
    // Marks sit in the middle of equal steps: four points give steps of 90 and marks at 45, 135,
    // 225 and 315, the last two on the near half.
    const double step = 360.0 / static_cast<double>(values.size());
    for (std::size_t i = 0; i < plot.marks.size(); ++i) {
      EXPECT_EQ(plot.marks[i].text.Text(), "0 100 %") << i;
      // Evenly round the pie, the near half's from the rim's lower edge.
      const double angle = (static_cast<double>(i) + 0.5) * step;
      QPointF expected = EllipsePoint(plot.top, angle);
      // The sine is negative between 180 and 360, the near half, and y grows downwards, so adding
      // the thickness moves the anchor down the rim.
      if (std::sin(angle * std::numbers::pi / 180) < 0) expected.ry() += plot.thickness;
      EXPECT_NEAR(plot.marks[i].anchor.x(), expected.x(), 1e-9) << i;
      EXPECT_NEAR(plot.marks[i].anchor.y(), expected.y(), 1e-9) << i;
    }
  }
}

TEST(PiePlot, AnEmptySeriesIsTheOutlineAlone) {
  const PiePlot plot = LayOut({});
  EXPECT_TRUE(plot.empty);
  EXPECT_TRUE(plot.slices.empty());
  EXPECT_TRUE(plot.rims.empty());
  EXPECT_TRUE(plot.edges.empty());
  EXPECT_TRUE(plot.marks.empty());
  // No marks to make room for: the pie fills the area above its rim.
  ExpectFills(plot.top, kArea.adjusted(0, 0, 0, -plot.thickness));
  // Thickness comes from the size of the whole area, not from the ellipse, so it doesn't depend on
  // how much room marks take.
  EXPECT_EQ(plot.thickness, PieThickness(kArea.size(), 15));
}

TEST(PiePlot, TheEllipseLeavesRoomForTheMarksOnly) {
  const struct {
    const char* what;
    bool marks;
    bool flat;
    double thickness;
    bool fillsTheArea;
  } cases[] = {
      {"marks, tilted", true, false, PieThickness(kArea.size(), 15), false},
      {"marks, flat", true, true, 0, false},
      {"no marks, tilted", false, false, PieThickness(kArea.size(), 15), true},
      {"no marks, flat", false, true, 0, true},
  };
  for (const auto& c : cases) {
    const PiePlot plot = LayOut({3, 1, 2}, c.marks, c.flat);
    EXPECT_EQ(plot.thickness, c.thickness) << c.what;
    EXPECT_EQ(plot.rimOutline.isEmpty(), c.thickness == 0) << c.what;
    // Rims are asked for only where there is a thickness. The values 3, 1, 2 start slices at 0,
    // 180 and 240, so two of them lie on the near half.
    EXPECT_TRUE(c.thickness == 0 || !plot.rims.empty()) << c.what;
    if (c.fillsTheArea) {
      ExpectFills(plot.top, kArea.adjusted(0, 0, 0, -c.thickness));
      EXPECT_TRUE(plot.marks.empty()) << c.what;
      continue;
    }
    // Inset on every side, by the same amount left and right, and never
    // below half the area.
    EXPECT_GT(plot.top.left(), kArea.left()) << c.what;
    EXPECT_NEAR(plot.top.center().x(), kArea.center().x(), 1e-9) << c.what;
    EXPECT_GT(plot.top.top(), kArea.top()) << c.what;
    // The rim hangs below the top ellipse, so its thickness counts towards the room used at the
    // bottom.
    EXPECT_LT(plot.top.bottom() + c.thickness, kArea.bottom()) << c.what;
    EXPECT_GE(plot.top.width(), kArea.width() / 2) << c.what;
    ASSERT_EQ(plot.marks.size(), 3u) << c.what;
    for (std::size_t i = 0; i < plot.marks.size(); ++i) {
      const PieMark& m = plot.marks[i];
      EXPECT_TRUE(kArea.contains(m.box)) << c.what << " " << i;
      EXPECT_GT(m.text.Width(), 0) << c.what;
      EXPECT_GE(m.box.width(), m.text.Width()) << c.what;
      // Comparing with earlier marks only takes each pair once. Boxes that merely share an edge
      // don't count as intersecting.
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(m.box.intersects(plot.marks[j].box)) << c.what << " " << i;
    }
  }
}

// 1234.5 of 1851.75 is two thirds, hence 66.67 %. The value shows both separators, the percentage
// only the decimal one.
TEST(PiePlot, MarksShowTheSeparatorsHandedIn) {
  const struct {
    NumberSeparators separators;
    const char* first;
  } cases[] = {
      {{",", "."}, "1,234.5 66.67 %"},
      {{".", ","}, "1.234,5 66,67 %"},
      {{"\u00a0", "."}, "1\u00a0234.5 66.67 %"},
  };
  for (const auto& c : cases) {
    const PiePlot plot = LayOut({1234.5, 617.25}, true, false, c.separators);
    ASSERT_EQ(plot.marks.size(), 2u);
    EXPECT_EQ(plot.marks[0].text.Text(), QString::fromUtf8(c.first));
  }
}

// The chart's painting with a layout made for it alone, kept nowhere.
QImage Fresh(const ChartView& chart) {
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so without the fill whatever the painting leaves
  // untouched could differ between two images.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // The content repeats what the chart itself holds, so the layout is the only thing that may
  // differ from the chart's own painting. The null at the end hands over no kept layout.
  const ChartContent content{&chart,        chart.Settings(),
                             chart.Series(), chart.LabelHandler(),
                             chart.Separators(), chart.Zoom(),
                             chart.palette().color(QPalette::Button), nullptr};
  PaintChart(painter, QRectF(QPointF(), QSizeF(chart.size())), content);
  return image;
}

using KeptLayout = ChartTest;

// The changes build on each other in list order: once the points are replaced, later rows work on
// the points 1 and 3, and marks once hidden stay hidden. Moving a row alters what the rows after
// it start from.
TEST_F(KeptLayout, PaintsWhatAFreshLayoutPaintsAfterAnyChange) {
  FillYear();
  for (int n : {2, 3}) {
    ChartView& chart = Chart(n);
    ChartSeries* series = chart.Series().front();
    const struct {
      const char* what;
      std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"a point added", [&] { series->Add(5000, QStringLiteral("x")); }},
        {"the points replaced", [&] {
           series->Clear();
           series->Add(1, QStringLiteral("a"));
           series->Add(3, QStringLiteral("b"));
         }},
        {"a colour", [&] { series->SetSeriesColour(Qt::darkGreen); }},
        {"the marks hidden", [&] { series->SetMarksShown(false); }},
        {"the separators", [&] { chart.SetSeparators({QStringLiteral("."), QStringLiteral(",")}); }},
        {"the settings", [&] {
           ChartSettings s = chart.Settings();
           s.view3D = false;
           s.title = QStringLiteral("another title");
           chart.SetSettings(s);
         }},
        {"the size", [&] { chart.resize(500, 300); }},
        {"a series added", [&] { chart.AddSeries(SeriesKind::Pie)->Add(1, QStringLiteral("z")); }},
    };
    for (const auto& c : changes) {
      // Without this painting there would be no layout from before the change, and one wrongly
      // reused could not show up.
      Render(chart);  // lays out and keeps it
      c.change();
      const QImage kept = Render(chart);
      EXPECT_EQ(kept, Fresh(chart)) << "chart " << n << ": " << c.what;
      // Nothing changed since the last painting, so using the kept layout again must give the same
      // pixels.
      EXPECT_EQ(Render(chart), kept) << "chart " << n << ": " << c.what << ", painted again";
    }
  }
}

TEST_F(KeptLayout, IsNotUsedForOtherSpace) {
  FillYear();
  const QImage whole = Render(Chart(4));
  // A smaller painting in between lays out for its own space ...
  QImage small(300, 120, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::transparent);
  {
    // The inner block ends the painter on the small image before the chart is rendered again.
    QPainter painter(&small);
    const PaintedFrame frame = Chart(4).Paint(painter, QRectF(0, 0, 300, 120));
    EXPECT_LE(frame.pie.right(), 300);
  }
  // ... and the chart's own size then paints as before.
  EXPECT_EQ(Render(Chart(4)), whole);
}

}  // namespace
}  // namespace nuvrel
