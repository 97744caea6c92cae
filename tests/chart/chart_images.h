#pragma once

// Looking at a chart's pixels, for every test program that paints charts.

#include <QColor>
#include <QImage>
#include <QRect>

#include "ui/chart/chart_view.h"

namespace nuvrel {

// The chart painted into an image of its size, through its one painting.
QImage RenderChart(const ChartView& chart, PaintedFrame* frame = nullptr);
// Largest difference of the three channels.
int ColourDistance(const QColor& a, const QColor& b);
// Pixels inside `area` darker than the text colour threshold.
int InkIn(const QImage& image, const QRect& area);

}  // namespace nuvrel
