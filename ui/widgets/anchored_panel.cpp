/*
 * Keeps children at their anchored places as the panel is resized. Place records a child's design
 * rectangle, and each resize recomputes from that record, not from the current geometry, so
 * repeated resizes add no drift and a height clamped to 0 recovers.
 */
#include "ui/widgets/anchored_panel.h"

#include <QResizeEvent>

namespace nuvrel {

QRect AnchoredGeometry(const QRect& design, Anchor anchor, const QSize& designPanel, const QSize& panel,
                       int bevel) {
  // Design height 394 and panel height 450 give 56: a LeftBottom child at 293 moves to 349.
  const int shift = panel.height() - designPanel.height();
  switch (anchor) {
    case Anchor::LeftTop:
      return design;
    case Anchor::LeftBottom:
      return design.translated(0, shift);
    case Anchor::LeftTopBottom:
      return QRect(design.left(), design.top(), design.width(), std::max(0, design.height() + shift));
    case Anchor::AlignBottom:
      return QRect(bevel, panel.height() - bevel - design.height(), std::max(0, panel.width() - 2 * bevel),
                   design.height());
  }
  return design;
}

AnchoredPanel::AnchoredPanel(const QSize& designSize, QWidget* parent)
    : QFrame(parent), m_designSize(designSize) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void AnchoredPanel::Place(QWidget* child, const QRect& design, Anchor anchor) {
  child->setParent(this);
  // Held as a plain pointer that later resizes use, so the child must not be deleted before the
  // panel.
  m_placements.push_back({child, design, anchor});
  Apply(m_placements.back());
}

void AnchoredPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  for (const auto& placement : m_placements) Apply(placement);
}

void AnchoredPanel::Apply(const Placement& placement) {
  placement.widget->setGeometry(
      AnchoredGeometry(placement.design, placement.anchor, m_designSize, size(), lineWidth()));
}

}  // namespace nuvrel
