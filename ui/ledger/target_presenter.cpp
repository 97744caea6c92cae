/*
 * Holds two results between updates: the ledger year's standing and the monthly target of the year
 * shown. Update clears both, works them out again from the model and the year view, and emits
 * `changed` on success and failure alike. The printed lines take another path: they are described
 * afresh at each request, with a base that cannot be found passed on as nothing instead of thrown.
 * When a kept year is shown, both paths go through KeptYearTarget, which reads that year's own
 * target.
 */
#include "ui/ledger/target_presenter.h"

#include <QFile>

#include "model/year_model.h"
#include "storage/file_error.h"
#include "storage/year_target_file.h"
#include "ui/ledger/year_view.h"

namespace nuvrel {

TargetPresenter::TargetPresenter(YearModel& model, const YearView& years, QObject* parent)
    : QObject(parent), m_model(model), m_years(years) {}

std::optional<std::array<long double, 12>> TargetPresenter::BaseMonths(const TargetBase& base, bool quiet) {
  // Unquiet, a failure goes on to Update, whose handler empties both results, tells the listeners
  // and rethrows.
  if (!quiet) return m_model.TargetBaseMonths(base);
  try {
    return m_model.TargetBaseMonths(base);
  } catch (...) {
    return std::nullopt;
  }
}

void TargetPresenter::Update() {
  m_thisYear.reset();
  m_shownMonths.reset();
  try {
    if (const std::optional<YearTarget>& target = m_model.Target()) {
      m_thisYear = DescribeTarget(*target, BaseMonths(target->base, false), m_model.Table(), m_model.Format());
    }
    // The charts show the year shown: a kept year with its own target line.
    if (!m_years.KeptYearShown()) {
      if (m_thisYear) m_shownMonths = m_thisYear->months;
    } else if (const std::optional<ShownTarget> kept = KeptYearTarget(nullptr)) {
      m_shownMonths = kept->months;
    }
  } catch (...) {
    // A year whose figures cannot be read shows no standing rather than an
    // old one.
    m_thisYear.reset();
    m_shownMonths.reset();
    emit changed();
    throw;
  }
  emit changed();
}

std::optional<ShownTarget> TargetPresenter::KeptYearTarget(QString* unreadable) {
  // A kept year's target went with it when it was closed.
  const LedgerSession::PastYear& shown = *m_years.ShownKeptYear();
  std::optional<YearTarget> target;
  try {
    target = m_model.KeptYearTarget(shown.where);
  } catch (const FileError&) {
    if (unreadable != nullptr) {
      *unreadable = QFile::decodeName(QByteArray::fromStdString(YearTargetPath(shown.where.file).filename().string()));
    }
    return std::nullopt;
  }
  if (!target) return std::nullopt;
  return DescribeTarget(*target, BaseMonths(target->base, true), *shown.table, m_model.Format());
}

std::optional<QStringList> TargetPresenter::ShownYearLines() {
  if (!m_years.KeptYearShown()) {
    const std::optional<YearTarget>& target = m_model.Target();
    if (!target) return std::nullopt;
    return DescribeTarget(*target, BaseMonths(target->base, true), m_model.Table(), m_model.Format()).details;
  }
  QString unreadable;
  const std::optional<ShownTarget> kept = KeptYearTarget(&unreadable);
  // Tested before `kept`, which is empty both for an unreadable file and for a year without a
  // target; the file name filled in tells the two apart.
  if (!unreadable.isEmpty()) {
    return QStringList{QStringLiteral("%1 を読めないため、この年の目標は載せていません。").arg(unreadable)};
  }
  if (!kept) return std::nullopt;
  return kept->details;
}

}  // namespace nuvrel
