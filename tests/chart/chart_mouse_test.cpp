// Zoom and scroll by mouse, and the context menu.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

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
  static QStringList MenuTexts() {
    QStringList texts;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) texts << action->text();
      menu->close();
    }
    return texts;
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

  Drag(&chart, Qt::LeftButton, to, from);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.Animating(); }, 5000));
  EXPECT_FALSE(chart.Zoom());
}

TEST_F(ChartMouse, RightDraggingScrollsBothWays) {
  ChartView& chart = Showing(3);
  chart.ZoomTo({2, 6, 10000, 30000}, false);
  chart.repaint();
  PaintedFrame frame;
  Render(chart, &frame);
  const double perX = 4 / frame.plot.width();
  const double perY = 20000 / frame.plot.height();
  Drag(&chart, Qt::RightButton, QPoint(300, 100), QPoint(250, 130));
  ASSERT_TRUE(chart.Zoom());
  // The data follows the mouse: left and down, so the window moves right and up.
  EXPECT_NEAR(chart.Zoom()->xMin, 2 + 50 * perX, 1e-6);
  EXPECT_NEAR(chart.Zoom()->xMax, 6 + 50 * perX, 1e-6);
  EXPECT_NEAR(chart.Zoom()->yMin, 10000 + 30 * perY, 1e-3);
  EXPECT_NEAR(chart.Zoom()->yMax, 30000 + 30 * perY, 1e-3);
  EXPECT_TRUE(MenuTexts().isEmpty());  // a drag opens no menu
}

TEST_F(ChartMouse, ARightClickOpensTheMenu) {
  const struct {
    int chart;
    QStringList texts;
  } cases[] = {
      {1, {"画像として保存…", "印刷…", "全体を表示"}},
      {3, {"画像として保存…", "印刷…", "全体を表示"}},
      {2, {"画像として保存…", "印刷…"}},
      {4, {"画像として保存…", "印刷…"}},
  };
  for (const auto& c : cases) {
    ChartView& chart = Showing(c.chart);
    QTest::mouseClick(&chart, Qt::RightButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_EQ(MenuTexts(), c.texts) << c.chart;
    chart.hide();
  }
}

TEST_F(ChartMouse, ShowAllFromTheMenuUndoesTheZoom) {
  ChartView& chart = Showing(1);
  QMenu* unzoomed = chart.CreateContextMenu();
  EXPECT_FALSE(unzoomed->actions().at(2)->isEnabled());
  delete unzoomed;
  chart.ZoomTo({0, 3, 0, 200}, false);
  QMenu* menu = chart.CreateContextMenu();
  QAction* all = menu->actions().at(2);
  ASSERT_TRUE(all->isEnabled());
  all->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.Animating(); }, 5000));
  EXPECT_FALSE(chart.Zoom());
  delete menu;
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
