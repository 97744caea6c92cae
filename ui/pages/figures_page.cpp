/*
 * Puts off a page's figures until it is seen, and turns an exception from Refresh() into the
 * `failed` signal.
 */
#include "ui/pages/figures_page.h"

namespace nuvrel {

void FiguresPage::Invalidate() {
  m_stale = true;
  Forget();
  if (isVisible()) RefreshReported();
}

void FiguresPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_stale) RefreshReported();
}

void FiguresPage::RefreshReported() {
  try {
    Refresh();
  } catch (...) {
    emit failed(std::current_exception());
  }
}

}  // namespace nuvrel
