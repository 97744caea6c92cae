// Zoom and scroll by mouse, and where a context menu is asked for.

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

#include "chart_fixture.h"
#include "tests/support/qt_printers.h"

namespace nuvrel {
namespace {

class ChartMouse : public ChartTest {
 protected:
  ChartMouse() {
    FillYear();
    m_window.resize(kWidth, kHeight);
    m_window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    for (ChartView* chart : m_charts) chart->hide();
  }
  // Shows one chart and paints it, so that it knows where its plot is.
  ChartView& Showing(int number) {
    ChartView& chart = Chart(number);
    chart.show();
    chart.repaint();
    return chart;
  }
  static void Drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
  }
};

TEST_F(ChartMouse, DraggingDownRightZoomsInStepByStepAndUpLeftShowsAll) {
  ChartView& chart = Showing(1);
  const PaintedFrame frame = [&] {
    PaintedFrame f;
    Render(chart, &f);
    return f;
  }();
  const QPoint from(static_cast<int>(frame.x.ToPixel(2)), static_cast<int>(frame.y.ToPixel(400)));
  const QPoint to(static_cast<int>(frame.x.ToPixel(5)), static_cast<int>(frame.y.ToPixel(100)));
  Drag(&chart, Qt::LeftButton, from, to);
  EXPECT_TRUE(chart.Animating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.Animating(); }, 5000));
  ASSERT_TRUE(chart.Zoom());
  EXPECT_NEAR(chart.Zoom()->xMin, 2, 0.05);
  EXPECT_NEAR(chart.Zoom()->xMax, 5, 0.05);
  EXPECT_NEAR(chart.Zoom()->yMin, 100, 5);
  EXPECT_NEAR(chart.Zoom()->yMax, 400, 5);

  QSignalSpy menus(&chart, &ChartView::contextMenuRequested);
  Drag(&chart, Qt::LeftButton, to, from);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.Animating(); }, 5000));
  EXPECT_FALSE(chart.Zoom());
  EXPECT_EQ(menus.count(), 0);
}

TEST_F(ChartMouse, RightDraggingScrollsBothWays) {
  ChartView& chart = Showing(3);
  chart.ZoomTo({2, 6, 10000, 30000}, false);
  chart.repaint();
  PaintedFrame frame;
  Render(chart, &frame);
  const double perX = 4 / frame.plot.width();
  const double perY = 20000 / frame.plot.height();
  QSignalSpy menus(&chart, &ChartView::contextMenuRequested);
  Drag(&chart, Qt::RightButton, QPoint(300, 100), QPoint(250, 130));
  ASSERT_TRUE(chart.Zoom());
  // The data follows the mouse: left and down, so the window moves right and up.
  EXPECT_NEAR(chart.Zoom()->xMin, 2 + 50 * perX, 1e-6);
  EXPECT_NEAR(chart.Zoom()->xMax, 6 + 50 * perX, 1e-6);
  EXPECT_NEAR(chart.Zoom()->yMin, 10000 + 30 * perY, 1e-3);
  EXPECT_NEAR(chart.Zoom()->yMax, 30000 + 30 * perY, 1e-3);
  EXPECT_EQ(menus.count(), 0) << "a drag asks for no menu";
}

// A right click that was no drag asks for the menu once, on release, where
// the mouse is; the keyboard's menu key asks where the event says. The
// mouse's own context-menu event asks for nothing, or a click would ask
// twice.
TEST_F(ChartMouse, AMenuIsAskedForOnceWhereTheClickOrKeyWas) {
  const QPoint at(200, 100);
  const struct {
    const char* name;
    int chart;
    std::function<void(ChartView&)> act;
    int requests;
  } cases[] = {
      {"RightClickOnBars", 1, [&](ChartView& c) { QTest::mouseClick(&c, Qt::RightButton, Qt::NoModifier, at); }, 1},
      {"RightClickOnBarsZoomed", 3,
       [&](ChartView& c) {
         c.ZoomTo({2, 6, 10000, 30000}, false);
         QTest::mouseClick(&c, Qt::RightButton, Qt::NoModifier, at);
       },
       1},
      {"RightClickOnPie", 2, [&](ChartView& c) { QTest::mouseClick(&c, Qt::RightButton, Qt::NoModifier, at); }, 1},
      {"RightPressOnly", 4, [&](ChartView& c) { QTest::mousePress(&c, Qt::RightButton, Qt::NoModifier, at); }, 0},
      {"LeftClick", 1, [&](ChartView& c) { QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, at); }, 0},
      {"MenuKey", 2,
       [&](ChartView& c) {
         QContextMenuEvent event(QContextMenuEvent::Keyboard, at, c.mapToGlobal(at));
         QApplication::sendEvent(&c, &event);
       },
       1},
      {"MouseContextMenuEvent", 1,
       [&](ChartView& c) {
         QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.mapToGlobal(at));
         QApplication::sendEvent(&c, &event);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChartView& chart = Showing(c.chart);
    QSignalSpy menus(&chart, &ChartView::contextMenuRequested);
    c.act(chart);
    ASSERT_EQ(menus.count(), c.requests);
    if (c.requests > 0) {
      EXPECT_EQ(menus.at(0).at(0).toPoint(), chart.mapToGlobal(at));
    }
    chart.hide();
  }
}

// Where a bar chart's series may paint, as the painting shows it: from the
// value axis (the first column with a black line half the plot high) to
// the back plane's right, from the axis's top to the front's bottom.
QRect SeriesArea(const QImage& frameOnly, const PaintedFrame& frame) {
  const int half = static_cast<int>(frame.plot.height() / 2);
  for (int x = 0; x < frameOnly.width(); ++x) {
    int top = -1;
    int black = 0;
    for (int y = 0; y < frameOnly.height(); ++y) {
      if (frameOnly.pixelColor(x, y) != QColor(Qt::black)) continue;
      if (top < 0) top = y;
      ++black;
    }
    if (black < half) continue;
    // The back plane is the front moved up and right by the depth, which
    // is the axis's distance from the front's left.
    const double depth = x - frame.plot.left();
    const int right = static_cast<int>(std::ceil(frame.plot.right() + depth));
    const int bottom = static_cast<int>(std::ceil(frame.plot.bottom()));
    return QRect(QPoint(x, top), QPoint(right, bottom));
  }
  return {};
}

// Pixels where the two images differ outside `area`.
int DifferencesOutside(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) count += !area.contains(x, y) && a.pixelColor(x, y) != b.pixelColor(x, y);
  }
  return count;
}

TEST_F(ChartMouse, ZoomedOrScrolledSeriesStayRightOfTheValueAxisAndInsideThePlot) {
  // A window, or the whole year scrolled by a right drag of that many
  // pixels to the right (negative: to the left).
  const struct {
    const char* name;
    int chart;
    bool view3D;
    std::optional<ChartWindow> window;
    int scroll;
  } cases[] = {
      {"C/CO2, middle months", 1, true, ChartWindow{3.5, 7.5, 0, 1000}, 0},
      {"money, middle months", 3, true, ChartWindow{3.5, 7.5, 0, 40000}, 0},
      {"C/CO2, middle months, bar ends cut", 1, true, ChartWindow{3.5, 7.5, 100, 300}, 0},
      {"C/CO2, left edge cuts a C bar", 1, true, ChartWindow{1.8, 5.8, 0, 1000}, 0},
      {"money, left edge cuts a bar", 3, true, ChartWindow{1.9, 5.9, 0, 40000}, 0},
      {"money, left edge cuts a bar, flat", 3, false, ChartWindow{1.9, 5.9, 0, 40000}, 0},
      {"money, left edge cuts a bar's side", 3, true, ChartWindow{2.15, 6.15, 0, 40000}, 0},
      {"C/CO2 scrolled left past the data", 1, true, std::nullopt, -300},
      {"C/CO2 scrolled right past the data", 1, true, std::nullopt, 300},
      {"money scrolled left past the data", 3, true, std::nullopt, -310},
      {"money scrolled right past the data", 3, true, std::nullopt, 310},
      {"money scrolled left, flat", 3, false, std::nullopt, -310},
  };
  for (const auto& c : cases) {
    ChartView& chart = Showing(c.chart);
    ChartSettings settings = chart.Settings();
    settings.view3D = c.view3D;
    chart.SetSettings(settings);
    chart.repaint();
    if (c.window) {
      chart.ZoomTo(*c.window, false);
    } else {
      Drag(&chart, Qt::RightButton, QPoint(400, 100), QPoint(400 + c.scroll, 100));
    }
    ASSERT_TRUE(chart.Zoom()) << c.name;
    const ChartWindow window = *chart.Zoom();
    PaintedFrame frame;
    const QImage painted = Render(chart, &frame);
    // The same scale far right of every point: the axes, labels and legend
    // without any series ink.
    chart.ZoomTo({window.xMin + 1000, window.xMax + 1000, window.yMin, window.yMax}, false);
    const QImage frameOnly = Render(chart);
    const QRect area = SeriesArea(frameOnly, frame);
    ASSERT_FALSE(area.isEmpty()) << c.name;
    // Some bar shows, so that the case looks at something ...
    EXPECT_GT(DifferencesOutside(painted, frameOnly, QRect()), 0) << c.name;
    // ... and none of it left of the axis, over its labels, or elsewhere
    // outside the plot.
    EXPECT_EQ(DifferencesOutside(painted, frameOnly, area), 0)
        << c.name << ", series from x " << area.left() << " y " << area.top();
    chart.ShowAll(false);
    chart.hide();
  }
}

TEST_F(ChartMouse, PiesNeitherZoomNorScroll) {
  ChartView& chart = Showing(2);
  Drag(&chart, Qt::LeftButton, QPoint(100, 50), QPoint(300, 150));
  Drag(&chart, Qt::RightButton, QPoint(300, 150), QPoint(100, 50));
  EXPECT_FALSE(chart.Animating());
  EXPECT_FALSE(chart.Zoom());
  chart.ZoomTo({0, 3, 0, 200}, false);
  EXPECT_FALSE(chart.Zoom());
}

}  // namespace
}  // namespace nuvrel
