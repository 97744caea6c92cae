#pragma once

#include <QWidget>

#include <exception>

namespace nuvrel {

// A page whose figures are worked out when it is seen, not when the ledger
// changes: a change marks them stale, and they are worked out again at once
// if the page is showing, or else when it is next shown. A failure while
// doing so on its own account is reported through failed().
class FiguresPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // What the figures come from changed: they are worked out again when seen.
  void Invalidate();
  // Works the figures out now, as showing the page does; throws what doing
  // so throws.
  virtual void Refresh() = 0;

 signals:
  // A failure while the page worked its figures out on being shown.
  void failed(std::exception_ptr failure);

 protected:
  void showEvent(QShowEvent* event) override;
  // Drops the figures last worked out.
  virtual void Forget() = 0;
  // Refresh() calls this first.
  void MarkFresh() { m_stale = false; }

 private:
  void RefreshReported();

  bool m_stale = true;
};

}  // namespace nuvrel
