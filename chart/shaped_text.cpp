#include "chart/shaped_text.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace nuvrel {

ShapedText::ShapedText(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPaintDevice* device)
    : m_text(text), m_width(metrics.horizontalAdvance(text)) {
  if (!device || text.isEmpty()) return;
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) return;
  line.setLineWidth(1e7);
  line.setPosition(QPointF());
  layout.endLayout();
  // The runs stand on the line's baseline, one ascent down: moved up onto
  // 0, a run drawn at a baseline's start lands where drawText puts it.
  const double ascent = line.ascent();
  m_runs = line.glyphRuns();
  for (QGlyphRun& run : m_runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& p : positions) p.ry() -= ascent;
    run.setPositions(positions);
  }
  m_shaped = true;
}

void ShapedText::Draw(QPainter& painter, const QPointF& origin) const {
  if (m_shaped && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
    for (const QGlyphRun& run : m_runs) painter.drawGlyphRun(origin, run);
  } else {
    painter.drawText(origin, m_text);
  }
}

}  // namespace nuvrel
