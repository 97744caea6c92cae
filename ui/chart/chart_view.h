#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "ui/chart/chart_format.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_series.h"

class QMenu;
class QPainter;
class QPrinter;
class QTimer;

namespace nuvrel {

class ChartView;

enum class AxisPosition { Left, Bottom };

// Which axis of which chart a label belongs to, so that one handler can
// tell its own chart's bottom axis from any other.
struct ChartAxis {
  const ChartView* chart;
  AxisPosition position;
};

// Called for every axis label the chart draws, just before it is drawn:
// value labels of the left axis with no series and index -1, bottom labels
// with the series whose point stands there and the point's 0-based index.
// The handler may replace the text.
using AxisLabelHandler =
    std::function<void(const ChartAxis& axis, const ChartSeries* series, int valueIndex, QString& labelText)>;

// The Mincho face the charts are drawn in, or its metric-compatible stand-in.
QFont ChartFont(int pixelSize);

struct ChartSettings {
  QString title;
  // 9 points at the window's 96 dots per inch: pixels, so that images and
  // paper scale it with the rest of the chart.
  QFont titleFont = ChartFont(12);
  QColor titleColour = Qt::blue;
  // Axis labels, legend and marks.
  QFont textFont = ChartFont(12);
  QColor textColour = Qt::black;
  bool view3D = true;
  int depthPercent = 15;
  bool axesVisible = true;
  // Bars are cut off at the plot area (what a zoomed chart needs).
  bool clipSeries = true;
  // Zoom and scroll by mouse.
  bool zoomEnabled = true;
  MarginPercents margins{1, 1, 0, 0};
  bool legendVisible = true;
};

// The part of a bar chart's data shown: point positions along the bottom
// axis, values up the left.
struct ChartWindow {
  double xMin;
  double xMax;
  double yMin;
  double yMax;
};

// Where a painting put the plot of a bar chart and how it mapped values
// (front plane), what the mouse needs to turn pixels into a window; for a
// pie, the top face's ellipse.
struct PaintedFrame {
  bool bars = false;
  QRectF plot;
  LinearMap x;
  LinearMap y;
  QRectF pie;
};

// A chart: one or more series drawn with QPainter as bars or pies, with
// title, legend, axes and marks; zoom and scroll by mouse where enabled;
// a context menu to save the picture or print it.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kZoomSteps = 8;
  static inline const QColor kMarkColour{255, 255, 128};

  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  // A new series owned by the chart, drawn after those already there.
  ChartSeries* AddSeries(SeriesKind kind);
  const std::vector<ChartSeries*>& Series() const { return m_series; }

  const ChartSettings& Settings() const { return m_settings; }
  void SetSettings(const ChartSettings& settings);
  const NumberSeparators& Separators() const { return m_separators; }
  void SetSeparators(const NumberSeparators& separators);
  void SetAxisLabelHandler(AxisLabelHandler handler);
  const AxisLabelHandler& LabelHandler() const { return m_labelHandler; }

  // The one painting of the chart, for the screen, images and paper: lays
  // the chart out in `rect` (in the painter's units, taken as pixels) and
  // paints it.
  PaintedFrame Paint(QPainter& painter, const QRectF& rect) const;

  // Zoom: the window shown, or nothing while the whole data shows.
  std::optional<ChartWindow> Zoom() const { return m_zoom; }
  bool Animating() const;
  void ZoomTo(const ChartWindow& window, bool animated = true);
  void ShowAll(bool animated = true);

  // The chart as a PNG (through QImage, at the screen's resolution) or a
  // PDF, by the path's extension. A failure leaves any file at the path as
  // it was and returns false with a reason.
  bool SaveImage(const QString& path, QString* error = nullptr) const;
  // Paints the chart on the printer's page, keeping its proportions.
  bool Print(QPrinter& printer) const;

  // The menu a right click opens; it deletes itself when closed.
  QMenu* CreateContextMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  enum class Drag { None, Zoom, Scroll };

  std::optional<ChartWindow> WindowOf(const QRectF& pixels) const;
  void StepAnimation();
  void ShowContextMenu(const QPoint& localPos);
  void SaveWithDialog();
  void PrintWithDialog();
  void RepaintLater();

  std::vector<ChartSeries*> m_series;
  ChartSettings m_settings;
  NumberSeparators m_separators;
  AxisLabelHandler m_labelHandler;

  std::optional<ChartWindow> m_zoom;
  std::optional<ChartWindow> m_fullWindow;  // of the last unzoomed painting
  PaintedFrame m_painted;
  Drag m_drag = Drag::None;
  QPoint m_pressPos;
  QPoint m_lastPos;
  bool m_moved = false;

  QTimer* m_animation = nullptr;
  ChartWindow m_from{};
  ChartWindow m_to{};
  int m_step = 0;
  bool m_unzoomAtEnd = false;
  bool m_failureReported = false;
};

}  // namespace nuvrel
