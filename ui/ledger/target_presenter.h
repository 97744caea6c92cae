#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/year_target.h"
#include "ui/texts/year_target_texts.h"

namespace nuvrel {

class YearModel;
class YearView;

// Where the year stands against its target, worked out once for everyone
// who shows it: the band's line, the monthly CO2 chart's line, the
// comparison's note, 目安's standing and the paper. The window has it worked
// out again after each change of the year, the profile or the year shown;
// those who show it follow `changed`.
class TargetPresenter : public QObject {
  Q_OBJECT

 public:
  // Both must outlive it.
  TargetPresenter(YearModel& model, const YearView& years, QObject* parent = nullptr);

  // This year's target and where the year stands; nothing without one, or
  // while the year's figures cannot be read.
  const std::optional<ShownTarget>& ThisYear() const { return m_thisYear; }
  // The target per month of the year shown: this year's, or a kept year's
  // own, as its paper prints it; nothing without one.
  const std::optional<std::array<long double, 12>>& ShownYearMonths() const { return m_shownMonths; }
  // What the paper prints of the year shown's target, a line each; nothing
  // when that year has none. A kept year's target file that cannot be read
  // gives a line that says so: the paper is still worth having.
  std::optional<QStringList> ShownYearLines();

  // Works it all out again and announces `changed`, also when it fails:
  // what cannot be worked out shows nothing rather than an old standing.
  // Throws what reading the year's figures or the statistics throws.
  void Update();

 signals:
  void changed();

 private:
  // The base's CO2 per month; nothing when it cannot be found. The paper,
  // made while a preview paints, says a failure in its text instead of
  // having it thrown (`quiet`).
  std::optional<std::array<long double, 12>> BaseMonths(const TargetBase& base, bool quiet);
  // The kept year shown against the target it was closed with; nothing
  // without one. A target file that cannot be read gives nothing, and its
  // name in `unreadable` when asked.
  std::optional<ShownTarget> KeptYearTarget(QString* unreadable);

  YearModel& m_model;
  const YearView& m_years;
  std::optional<ShownTarget> m_thisYear;
  std::optional<std::array<long double, 12>> m_shownMonths;
};

}  // namespace nuvrel
