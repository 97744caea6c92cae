#include "chart/chart_series.h"

#include <array>

namespace nuvrel {

QColor PaletteColour(int index) {
  static const std::array<QColor, 16> kPalette = {
      QColor(255, 0, 0),     QColor(0, 128, 0),   QColor(255, 255, 0), QColor(0, 0, 255),
      QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
      QColor(0, 0, 128),     QColor(128, 0, 0),   QColor(0, 255, 0),   QColor(128, 128, 0),
      QColor(128, 0, 128),   QColor(192, 192, 192), QColor(0, 255, 255), QColor(0, 0, 0),
  };
  const int n = static_cast<int>(kPalette.size());
  return kPalette[static_cast<std::size_t>(((index % n) + n) % n)];
}

ChartSeries::ChartSeries(SeriesKind kind, QObject* parent)
    : QObject(parent),
      m_kind(kind),
      m_colour(PaletteColour(0)),
      m_colourEachPoint(kind == SeriesKind::Pie),
      m_markLineLength(kind == SeriesKind::Pie ? 8 : 20) {}

void ChartSeries::Clear() {
  m_points.clear();
  emit changed();
}

void ChartSeries::SetTitle(const QString& title) {
  m_title = title;
  emit changed();
}

void ChartSeries::Add(double value, const QString& label, QColor colour) {
  m_points.push_back({value, label, colour});
  emit changed();
}

double ChartSeries::Value(int index) const { return m_points.at(static_cast<std::size_t>(index)).value; }

QString ChartSeries::Label(int index) const { return m_points.at(static_cast<std::size_t>(index)).label; }

QColor ChartSeries::Colour(int index) const {
  const QColor& own = m_points.at(static_cast<std::size_t>(index)).colour;
  if (own.isValid()) return own;
  return m_colourEachPoint ? PaletteColour(index) : m_colour;
}

std::vector<double> ChartSeries::Values() const {
  std::vector<double> values;
  values.reserve(m_points.size());
  for (const Point& p : m_points) values.push_back(p.value);
  return values;
}

void ChartSeries::SetSeriesColour(const QColor& colour) {
  m_colour = colour;
  emit changed();
}

void ChartSeries::SetColourEachPoint(bool on) {
  m_colourEachPoint = on;
  emit changed();
}

void ChartSeries::SetBarWidthPercent(int percent) {
  m_barWidthPercent = percent;
  emit changed();
}

void ChartSeries::SetOffsetPercent(int percent) {
  m_offsetPercent = percent;
  emit changed();
}

void ChartSeries::SetMarksShown(bool shown) {
  m_marksShown = shown;
  emit changed();
}

void ChartSeries::SetMarkLineLength(int pixels) {
  m_markLineLength = pixels;
  emit changed();
}

}  // namespace nuvrel
