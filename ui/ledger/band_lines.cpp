#include "ui/ledger/band_lines.h"

#include <optional>

#include "core/saving_advice.h"
#include "model/year_model.h"
#include "ui/ledger/target_presenter.h"
#include "ui/widgets/banner_view.h"
#include "ui/window/guard.h"

namespace nuvrel {

BandLines::BandLines(YearModel& model, const TargetPresenter& standing, BannerView& band, QObject* parent)
    : QObject(parent), m_model(model), m_standing(standing), m_band(band) {
  connect(&m_standing, &TargetPresenter::changed, this, [this] {
    ShowTarget();
    ShowAdvice();
  });
}

void BandLines::StartAdvice() {
  m_adviceStarted = true;
  RunGuarded([this] { ShowAdvice(); });
}

void BandLines::ShowTarget() {
  const std::optional<ShownTarget>& shown = m_standing.ThisYear();
  m_band.SetTargetLine(shown ? shown->bandLine : QString());
}

void BandLines::ShowAdvice() {
  if (!m_adviceStarted) return;
  QString line;
  try {
    if (const std::optional<Advice> top = TopMeasure(m_model.Reference().Measures(), m_model.Table(),
                                                     &m_model.Records(), m_model.Rates(), m_model.Format())) {
      line = QStringLiteral("いちばん効く省エネ: ") + QString::fromStdString(AdviceSentence(*top));
    }
  } catch (...) {
    // The band only repeats the "目安" tab's first measure: without the
    // measures file, or with a figure that is no number, it says nothing,
    // and the tab, when opened, says why.
  }
  m_band.SetAdviceLine(line);
}

}  // namespace nuvrel
