#pragma once

// What one painting of a chart worked out that the next can use again.

#include <QPaintDevice>
#include <QRectF>

#include <optional>

#include "chart/chart_paint.h"
#include "chart/pie_plot.h"

namespace nuvrel {

// The layouts that depend only on the data, the settings, the separators
// and the space painted into: the title and the legend, and a pie. The
// chart drops them whenever one of the first three changes or it is
// resized; a painting into other space, or onto a device of another
// resolution, lays out anew.
class LayoutCache {
 public:
  void Clear() {
    frame.reset();
    pie.reset();
  }
  // Keeps what is kept only if it was laid out for this rectangle on a
  // device of this resolution.
  void Use(const QRectF& rect, const QPaintDevice* device) {
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    // Exactly the same rectangle: QRectF's own comparison forgives a little.
    const bool same = rect.x() == m_rect.x() && rect.y() == m_rect.y() && rect.width() == m_rect.width() &&
                      rect.height() == m_rect.height() && dpiX == m_dpiX && dpiY == m_dpiY;
    if (!same) Clear();
    m_rect = rect;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
  }

  std::optional<ChartFrame> frame;
  std::optional<PiePlot> pie;

 private:
  QRectF m_rect;
  int m_dpiX = 0;
  int m_dpiY = 0;
};

}  // namespace nuvrel
