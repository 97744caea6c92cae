#pragma once

// Looking at a chart's pixels, for every test program that paints charts.

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>

#include "chart/chart_view.h"

namespace nuvrel {

// The chart painted into an image of its size, through its one painting.
QImage RenderChart(const ChartView& chart, PaintedFrame* frame = nullptr);
// Chart1 to Chart4 in `parent`, each `width` by `height`, with the
// separators a chart starts with: the four charts of the window, bare.
std::array<ChartView*, 4> MakeFourCharts(QWidget* parent, int width, int height);
// Largest difference of the three channels.
int ColourDistance(const QColor& a, const QColor& b);
// Pixels inside `area` darker than the text colour threshold.
int InkIn(const QImage& image, const QRect& area);

}  // namespace nuvrel
