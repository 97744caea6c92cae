// The "目安" page and the household profile it compares by.

#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

#include "chart/chart_view.h"
#include "ui/window/failure_report.h"
#include "ui/window/guard.h"
#include "ui/pages/guide_page.h"
#include "ui/dialogs/household_dialog.h"
#include "model/year_model.h"
#include "ui/window/main_window.h"
#include "ui/widgets/banner_view.h"
#include "ui/ledger/year_view.h"

namespace nuvrel {

GuidePage* MainWindow::Guide() {
  // Built when first asked for, as the comparison is: the reference file
  // and the profile are read then, never at start.
  if (m_guide == nullptr) {
    // The page scrolls where the tab is shorter than its tables need.
    auto* scroll = new QScrollArea(m_guideSheet);
    scroll->setObjectName(QStringLiteral("GuideScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_guide = new GuidePage(*m_model, *m_years, scroll);
    scroll->setWidget(m_guide);
    m_guideSheet->layout()->addWidget(scroll);
    connect(m_guide, &GuidePage::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
    connect(m_guide, &GuidePage::profileRequested, this, [this] { RunGuarded([this] { EditHouseholdProfile(); }); });
    m_guide->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
    ShowStandingInGuide();
    // Shown now, so that it works its figures out before the tab is painted.
    scroll->show();
  }
  return m_guide;
}

void MainWindow::EditHouseholdProfile() {
  HouseholdDialog dialog(m_model->Profile(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_model->SetProfile(dialog.Profile());
}

void MainWindow::StartAdvice() {
  m_adviceStarted = true;
  RunGuarded([this] { ShowAdvice(); });
}

void MainWindow::ShowAdvice() {
  if (!m_adviceStarted) return;
  QString line;
  try {
    if (const std::optional<Advice> top =
            TopMeasure(m_model->Reference().Measures(), m_model->Table(), &m_model->Records(), m_model->Rates(), m_numberFormat)) {
      line = QStringLiteral("いちばん効く省エネ: ") + QString::fromStdString(AdviceSentence(*top));
    }
  } catch (...) {
    // The band only repeats the "目安" tab's first measure: without the
    // measures file, or with a figure that is no number, it says nothing,
    // and the tab, when opened, says why.
  }
  m_banner->SetAdviceLine(line);
}

}  // namespace nuvrel
