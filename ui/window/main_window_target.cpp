// This year's target: the dialog that sets it, and where the window shows
// it.

#include <set>

#include "ui/pages/guide_page.h"
#include "ui/ledger/ledger_charts.h"
#include "model/year_model.h"
#include "ui/window/main_window.h"
#include "ui/widgets/banner_view.h"
#include "ui/dialogs/year_target_dialog.h"
#include "ui/ledger/target_presenter.h"
#include "ui/ledger/year_view.h"

namespace nuvrel {

void MainWindow::EditYearTarget() {
  // Every year kept that can be read, newest first; copies of one year
  // are one base.
  std::set<int, std::greater<>> years;
  for (const LedgerSession::PastYear& past : m_model->Session().PastYears()) {
    if (past.table) years.insert(past.where.year);
  }
  YearTargetDialog dialog(m_model->Target(), std::vector<int>(years.begin(), years.end()), this);
  const int answer = dialog.exec();
  activateWindow();
  if (answer != QDialog::Accepted && answer != YearTargetDialog::kRemoved) return;
  m_model->SetTarget(answer == QDialog::Accepted ? std::optional(dialog.Target()) : std::nullopt);
}

void MainWindow::PresentTarget() {
  const std::optional<ShownTarget>& shown = m_standing->ThisYear();
  m_banner->SetTargetLine(shown ? shown->bandLine : QString());
  ShowTargetLine(m_series.co2Target, m_standing->ShownYearMonths());
  ShowStandingInGuide();
  ShowAdvice();
}

void MainWindow::ShowStandingInGuide() {
  // The band is the banner's while it shows one.
  if (m_guide != nullptr) m_guide->SetStanding(m_banner->EngineStarted() ? m_banner->TargetLine() : QString());
}

}  // namespace nuvrel
