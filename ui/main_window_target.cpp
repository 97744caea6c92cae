// This year's target: where it is kept, the dialog that sets it, and
// where the window shows it.

#include <QFile>

#include <set>

#include "core/target_months.h"
#include "storage/file_error.h"
#include "storage/year_target_file.h"
#include "ui/comparison_page.h"
#include "ui/failure_report.h"
#include "ui/guide_page.h"
#include "ui/ledger_charts.h"
#include "model/year_model.h"
#include "ui/main_window.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/notice_bar.h"
#include "ui/year_target_dialog.h"
#include "ui/year_target_texts.h"
#include "ui/year_view.h"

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

std::optional<std::array<long double, 12>> MainWindow::TargetBaseMonths(const TargetBase& base, bool report) {
  try {
    return m_model->TargetBaseMonths(base);
  } catch (...) {
    if (report) ReportFailure(std::current_exception());
    return std::nullopt;
  }
}

void MainWindow::ShowTarget() {
  std::optional<ShownTarget> shown;
  try {
    if (const std::optional<YearTarget>& target = m_model->Target()) {
      shown = DescribeTarget(*target, TargetBaseMonths(target->base), m_model->Table(), m_numberFormat);
    }
  } catch (...) {
    // A year whose figures cannot be read shows no standing rather than
    // an old one.
    PresentTarget(std::nullopt);
    ShowAdvice();
    throw;
  }
  PresentTarget(shown);
  ShowAdvice();
}

std::optional<ShownTarget> MainWindow::KeptYearTarget(QString* unreadable) {
  // A kept year's target went with it when it was closed.
  const LedgerSession::PastYear& shown = *m_years->ShownKeptYear();
  const std::filesystem::path file = YearTargetPath(shown.where.file);
  std::optional<YearTarget> target;
  try {
    target = LoadYearTarget(file);
  } catch (const FileError&) {
    if (unreadable != nullptr) *unreadable = QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
    return std::nullopt;
  }
  if (!target) return std::nullopt;
  return DescribeTarget(*target, TargetBaseMonths(target->base, false), *shown.table, m_numberFormat);
}

std::optional<QStringList> MainWindow::ShownYearTargetLines() {
  if (!m_years->KeptYearShown()) {
    const std::optional<YearTarget>& target = m_model->Target();
    if (!target) return std::nullopt;
    return DescribeTarget(*target, TargetBaseMonths(target->base, false), m_model->Table(), m_numberFormat).details;
  }
  QString unreadable;
  const std::optional<ShownTarget> kept = KeptYearTarget(&unreadable);
  if (!unreadable.isEmpty()) {
    // The paper is still worth having; it says what it leaves out.
    return QStringList{QStringLiteral("%1 を読めないため、この年の目標は載せていません。").arg(unreadable)};
  }
  if (!kept) return std::nullopt;
  return kept->details;
}

void MainWindow::PresentTarget(const std::optional<ShownTarget>& shown) {
  m_banner->SetTargetLine(shown ? shown->bandLine : QString());
  // The charts show the year shown: a kept year with its own target line,
  // as its paper prints it.
  std::optional<std::array<long double, 12>> line = shown ? shown->months : std::nullopt;
  if (m_years->KeptYearShown()) {
    const std::optional<ShownTarget> kept = KeptYearTarget(nullptr);
    line = kept ? kept->months : std::nullopt;
  }
  ShowTargetLine(m_series.co2Target, line);
  if (m_comparison != nullptr) m_comparison->SetTarget(shown);
  ShowStandingInGuide();
}

void MainWindow::ShowStandingInGuide() {
  // The band is the banner's while it shows one.
  if (m_guide != nullptr) m_guide->SetStanding(m_banner->EngineStarted() ? m_banner->TargetLine() : QString());
}

}  // namespace nuvrel
