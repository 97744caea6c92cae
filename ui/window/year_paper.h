#pragma once

#include <QString>

#include <array>
#include <optional>

#include "report/year_report.h"

class QWidget;

namespace nuvrel {

class ChartView;
class FileSaver;
class TargetPresenter;
class YearModel;
class YearView;

// The year shown on paper: its report printed, previewed or written as a
// PDF, with the charts as they stand, the rates its months were computed
// with and its target; and the workbook of this year and every year kept.
class YearPaper {
 public:
  // All must outlive it; `window` is the dialogs' parent.
  YearPaper(YearModel& model, const YearView& years, TargetPresenter& standing, const std::array<ChartView*, 4>& charts,
            FileSaver& saver, QWidget* window);

  // The report of the year shown, as the charts show it; a kept year with
  // the rates and bills kept beside it.
  YearReport ShownYearReport();
  void Print(bool preview);
  // Each asks where to write and returns the file written; nothing when
  // the user stopped or the write failed (the saver said why).
  std::optional<QString> WritePdf();
  std::optional<QString> WriteWorkbook();

 private:
  YearModel& m_model;
  const YearView& m_years;
  TargetPresenter& m_standing;
  std::array<ChartView*, 4> m_chartViews;
  FileSaver& m_saver;
  QWidget* m_window;
};

}  // namespace nuvrel
