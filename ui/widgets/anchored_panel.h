#pragma once

#include <QFrame>
#include <QRect>

#include <vector>

namespace nuvrel {

// How a child follows its panel's resize.
enum class Anchor {
  LeftTop,        // keeps position and size
  LeftBottom,     // keeps its distance from the panel's bottom edge
  LeftTopBottom,  // top fixed, bottom keeps its distance from the bottom edge
  AlignBottom,    // sits on the bottom inside the bevel, spanning the width
};

// Where a child stands for a panel of the given size, from its place in a
// panel of the design size. Pure, so the rules are tested without widgets.
QRect AnchoredGeometry(const QRect& design, Anchor anchor, const QSize& designPanel, const QSize& panel,
                       int bevel);

// A raised panel with a 1-pixel bevel whose children are placed at fixed
// pixel positions and follow its resizes by their anchors.
class AnchoredPanel : public QFrame {
  Q_OBJECT

 public:
  AnchoredPanel(const QSize& designSize, QWidget* parent = nullptr);

  // Places the child at its design rectangle and keeps it anchored.
  void Place(QWidget* child, const QRect& design, Anchor anchor = Anchor::LeftTop);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Placement {
    QWidget* widget;
    QRect design;
    Anchor anchor;
  };
  void Apply(const Placement& placement);

  QSize m_designSize;
  std::vector<Placement> m_placements;
};

}  // namespace nuvrel
