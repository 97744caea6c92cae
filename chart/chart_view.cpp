#include "chart/chart_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "chart/chart_paint.h"
#include "chart/layout_cache.h"

namespace nuvrel {
namespace {

// A frame of the zoom animation, short enough to look smooth.
constexpr int kZoomStepMilliseconds = 15;

ChartWindow Between(const ChartWindow& a, const ChartWindow& b, double t) {
  auto mix = [t](double u, double v) { return u + (v - u) * t; };
  return {mix(a.xMin, b.xMin), mix(a.xMax, b.xMax), mix(a.yMin, b.yMin), mix(a.yMax, b.yMax)};
}

ChartWindow WindowOfFrame(const PaintedFrame& frame) {
  return {frame.x.ToValue(frame.plot.left()), frame.x.ToValue(frame.plot.right()),
          frame.y.ToValue(frame.plot.bottom()), frame.y.ToValue(frame.plot.top())};
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent), m_layout(std::make_unique<LayoutCache>()) {
  m_animation = new QTimer(this);
  m_animation->setInterval(kZoomStepMilliseconds);
  connect(m_animation, &QTimer::timeout, this, &ChartView::StepAnimation);
}

ChartView::~ChartView() = default;

ChartSeries* ChartView::AddSeries(SeriesKind kind) {
  auto* series = new ChartSeries(kind, this);
  m_series.push_back(series);
  connect(series, &ChartSeries::changed, this, &ChartView::RepaintLater);
  RepaintLater();
  return series;
}

void ChartView::SetSettings(const ChartSettings& settings) {
  m_settings = settings;
  if (!m_settings.zoomEnabled) m_zoom.reset();
  RepaintLater();
}

void ChartView::SetSeparators(const NumberSeparators& separators) {
  m_separators = separators;
  RepaintLater();
}

void ChartView::SetAxisLabelHandler(AxisLabelHandler handler) {
  m_labelHandler = std::move(handler);
  RepaintLater();
}

void ChartView::RepaintLater() {
  // Every change of data, settings, separators or handler passes here.
  m_layout->Clear();
  m_failureReported = false;
  update();
}

void ChartView::resizeEvent(QResizeEvent* event) {
  m_layout->Clear();
  QWidget::resizeEvent(event);
}

PaintedFrame ChartView::Paint(QPainter& painter, const QRectF& rect) const {
  return Paint(painter, rect, palette().color(QPalette::Button));
}

PaintedFrame ChartView::Paint(QPainter& painter, const QRectF& rect, const QColor& background) const {
  const ChartContent content{this, m_settings, m_series, m_labelHandler, m_separators, m_zoom, background, m_layout.get()};
  return PaintChart(painter, rect, content);
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  try {
    m_painted = Paint(painter, rect());
    if (!m_zoom && m_painted.bars) m_fullWindow = WindowOfFrame(m_painted);
  } catch (...) {
    // Only a label handler can fail here. The failure must not unwind
    // through Qt's painting, and whoever hears of it may show a message,
    // which from inside a paint would nest an event loop there: hand it on
    // once, after this paint.
    if (!m_failureReported) {
      m_failureReported = true;
      QMetaObject::invokeMethod(
          this, [this, failure = std::current_exception()] { emit failed(failure); }, Qt::QueuedConnection);
    }
    return;
  }
  if (m_drag == Drag::Zoom && m_moved) {
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(m_pressPos, m_lastPos).normalized());
  }
}

bool ChartView::Animating() const { return m_animation->isActive(); }

void ChartView::ZoomTo(const ChartWindow& window, bool animated) {
  if (!m_settings.zoomEnabled) return;
  m_unzoomAtEnd = false;
  if (!animated || !m_painted.bars) {
    m_animation->stop();
    m_zoom = window;
    update();
    return;
  }
  m_from = m_zoom.value_or(WindowOfFrame(m_painted));
  m_to = window;
  m_step = 0;
  m_animation->start();
}

void ChartView::ShowAll(bool animated) {
  if (!m_zoom) return;
  // Zoomed before it was ever painted whole, there is nothing to head for.
  if (!animated || !m_fullWindow) {
    m_animation->stop();
    m_zoom.reset();
    update();
    return;
  }
  // Head for the window of the last whole painting, then hand back to the
  // automatic scale.
  m_from = *m_zoom;
  m_to = *m_fullWindow;
  m_step = 0;
  m_unzoomAtEnd = true;
  m_animation->start();
}

void ChartView::StepAnimation() {
  ++m_step;
  if (m_step >= kZoomSteps) {
    m_animation->stop();
    if (m_unzoomAtEnd) {
      m_zoom.reset();
    } else {
      m_zoom = m_to;
    }
  } else {
    m_zoom = Between(m_from, m_to, static_cast<double>(m_step) / kZoomSteps);
  }
  update();
}

std::optional<ChartWindow> ChartView::WindowOf(const QRectF& pixels) const {
  if (!m_painted.bars || pixels.width() < 1 || pixels.height() < 1) return std::nullopt;
  return ChartWindow{m_painted.x.ToValue(pixels.left()), m_painted.x.ToValue(pixels.right()),
                     m_painted.y.ToValue(pixels.bottom()), m_painted.y.ToValue(pixels.top())};
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  const bool zoomable = m_settings.zoomEnabled && m_painted.bars;
  m_pressPos = m_lastPos = event->position().toPoint();
  m_moved = false;
  if (event->button() == Qt::LeftButton && zoomable) {
    m_drag = Drag::Zoom;
  } else if (event->button() == Qt::RightButton) {
    m_drag = zoomable ? Drag::Scroll : Drag::None;
  } else {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) m_moved = true;
  if (m_drag == Drag::Zoom) {
    m_lastPos = pos;
    update();
  } else if (m_drag == Drag::Scroll && m_painted.bars) {
    // The data follows the mouse: the window moves the other way.
    const ChartWindow now = m_zoom.value_or(WindowOfFrame(m_painted));
    const QPoint delta = pos - m_lastPos;
    const double perX = (now.xMax - now.xMin) / std::max(1.0, m_painted.plot.width());
    const double perY = (now.yMax - now.yMin) / std::max(1.0, m_painted.plot.height());
    ZoomTo({now.xMin - delta.x() * perX, now.xMax - delta.x() * perX, now.yMin + delta.y() * perY,
            now.yMax + delta.y() * perY},
           false);
    m_lastPos = pos;
  }
  event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const Drag drag = m_drag;
  m_drag = Drag::None;
  if (event->button() == Qt::RightButton) {
    if (!m_moved) emit contextMenuRequested(mapToGlobal(pos));
  } else if (event->button() == Qt::LeftButton && drag == Drag::Zoom && m_moved) {
    // Down and to the right zooms in; up and to the left shows everything.
    if (pos.x() > m_pressPos.x() && pos.y() > m_pressPos.y()) {
      if (auto window = WindowOf(QRectF(m_pressPos, pos))) ZoomTo(*window);
    } else if (pos.x() < m_pressPos.x() && pos.y() < m_pressPos.y()) {
      ShowAll();
    }
    update();
  }
  event->accept();
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
  // A right click asks for the menu on release, once it is clear it was no
  // drag; the keyboard's menu key asks here.
  if (event->reason() != QContextMenuEvent::Mouse) emit contextMenuRequested(mapToGlobal(event->pos()));
  event->accept();
}

}  // namespace nuvrel
