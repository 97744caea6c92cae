#pragma once

// The layout of a pie, apart from its painting: worked out when the data,
// the look or the space change, not at every painting.

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <vector>

#include "chart/chart_format.h"
#include "chart/chart_series.h"
#include "chart/chart_types.h"
#include "chart/shaped_text.h"

namespace nuvrel {

struct PieSlice {
  QColor colour;
  double start;  // degrees counter-clockwise from 3 o'clock
  double span;
  QPainterPath wedge;  // on the top face; none without a span
};

// The visible side under a slice: the rim between two angles of the near
// half (180 to 360 degrees).
struct PieRim {
  QColor colour;  // the slice's, shaded
  double from;
  double to;
  QPainterPath path;
};

struct PieMark {
  QPointF anchor;  // where its line leaves the pie
  QRectF box;
  ShapedText text;
};

struct PiePlot {
  QRectF top;             // the top face's ellipse
  double thickness = 0;   // the rim's height below it; 0 when flat
  bool empty = true;      // no slice has a span: the outline alone shows
  std::vector<PieSlice> slices;  // one per point
  std::vector<PieRim> rims;      // filled before the wedges, which they never meet
  QPainterPath rimOutline;       // the near half's side; none when flat
  // The straight outlines: slice sides on the rim, then the wedges' edges.
  QVector<QLineF> edges;
  std::vector<PieMark> marks;    // one per point when marks are shown
};

// Lays one pie series out in `area`: the ellipse that leaves room for the
// marks, the slices and the rim under them, and marks kept apart and
// inside the area, their texts shaped for `device` when there is one.
PiePlot LayOutPiePlot(const QRectF& area, const ChartSettings& settings, const NumberSeparators& separators,
                      const ChartSeries& series, const QFontMetricsF& metrics, QPaintDevice* device = nullptr);

}  // namespace nuvrel
