#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>

class QFont;
class QFontMetricsF;
class QPaintDevice;
class QPainter;

namespace nuvrel {

// A line of text shaped once for a face and a device and then drawn as
// often as wanted without shaping it again, the largest cost of drawing
// text. On raster devices (screen, images) it is drawn as glyph runs,
// which paint the very pixels drawText paints; elsewhere (PDF, paper) by
// drawText, which keeps the characters in the file.
class ShapedText {
 public:
  ShapedText() = default;
  // `metrics` of the same face on the same device give the width; without
  // a device the text is shaped at each drawing.
  ShapedText(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPaintDevice* device);

  const QString& Text() const { return m_text; }
  double Width() const { return m_width; }
  // Draws the text with its baseline starting at `origin`, in the
  // painter's pen and, where it is not shaped, the painter's font.
  void Draw(QPainter& painter, const QPointF& origin) const;

 private:
  QString m_text;
  double m_width = 0;
  bool m_shaped = false;
  QList<QGlyphRun> m_runs;  // with their baseline at 0
};

}  // namespace nuvrel
