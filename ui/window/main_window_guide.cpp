// The "目安" page, built when first shown.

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
    m_guide = new GuidePage(*m_model, *m_years, *m_standing, *m_banner, scroll);
    scroll->setWidget(m_guide);
    m_guideSheet->layout()->addWidget(scroll);
    connect(m_guide, &GuidePage::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
    connect(m_guide, &GuidePage::profileRequested, this,
            [this] { RunGuarded([this] { AskHouseholdProfile(*m_model, this); }); });
    m_guide->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
    // Shown now, so that it works its figures out before the tab is painted.
    scroll->show();
  }
  return m_guide;
}

}  // namespace nuvrel
