#include "ui/window/year_paper.h"

#include <QDate>
#include <QFile>
#include <QWidget>

#include <string_view>
#include <vector>

#include "chart/chart_view.h"
#include "core/bills.h"
#include "core/ledger_layout.h"
#include "model/rate_captions.h"
#include "model/year_model.h"
#include "storage/ledger_workbook.h"
#include "ui/ledger/target_presenter.h"
#include "ui/ledger/year_view.h"
#include "ui/texts/export_name.h"
#include "ui/texts/report_guide.h"
#include "ui/window/file_saver.h"
#include "ui/window/fonts.h"
#include "ui/window/guard.h"
#include "ui/window/printing.h"

namespace nuvrel {
namespace {

// What a rate is counted in: kilograms of carbon or yen for one unit of its
// resource, the base charges in yen a month.
QString RateUnit(int number) {
  if (number > 15) return QStringLiteral("円/月");
  const std::string_view unit = kResourceNames[static_cast<std::size_t>(number > 8 ? number - 9 : number - 1)].unit;
  const QString quantity = QString::fromUtf8(unit);
  return (number > 8 ? QStringLiteral("円/") : QStringLiteral("kg-C/")) + quantity;
}

}  // namespace

YearPaper::YearPaper(YearModel& model, const YearView& years, TargetPresenter& standing,
                     const std::array<ChartView*, 4>& charts, FileSaver& saver, QWidget* window)
    : m_model(model), m_years(years), m_standing(standing), m_chartViews(charts), m_saver(saver), m_window(window) {}

YearReport YearPaper::ShownYearReport() {
  // The year shown, as the charts show it; a kept year with the rates and
  // bills kept beside it.
  YearReport report;
  report.title = m_years.ShownYearName() + QStringLiteral(" CO2排出量の記録");
  report.table = &m_years.ShownTable();
  for (std::size_t i = 0; i < m_chartViews.size(); ++i) report.charts[i] = m_chartViews[i];
  const bool kept = m_years.KeptYearShown();
  const MonthRecords* records = m_years.ShownRecords();
  if (records != nullptr && (!kept || records->AnyRecorded())) {
    // A rate changed in the year reads with the months each text applied
    // to; a kept year's months without rates of their own are left out.
    for (int number = 1; number <= kRateCount; ++number) {
      QStringList texts;
      const std::vector<RateSpan> spans =
          kept ? RecordedRateSpans(*records, number) : RateSpans(*records, m_model.Rates(), number);
      for (const RateSpan& span : spans) {
        const QString text = QString::fromStdString(span.text);
        texts << (spans.size() == 1 && !(kept && (span.first != 1 || span.last != 12)) ? text
                  : span.first == span.last
                      ? QStringLiteral("%1（%2月）").arg(text).arg(span.first)
                      : QStringLiteral("%1（%2〜%3月）").arg(text).arg(span.first).arg(span.last));
      }
      report.rates.emplace_back(QStringLiteral("%1 [%2]").arg(RateCaption(number), RateUnit(number)),
                                texts.join(QStringLiteral("、")));
    }
    report.billedNote = QString::fromStdString(BilledNote(*records));
  } else {
    report.ratesNote = QStringLiteral("この年の係数と単価は残っていません。表とグラフの数値は、この年が保存されたときのものです。");
  }
  report.printed = QDate::currentDate();
  report.separators = m_chartViews[0]->Separators();
  report.font = WindowFont();
  // The second page. A kept year's measures are priced at its months'
  // own rates where it kept them, at today's elsewhere.
  ReportGuideYear guide;
  guide.table = report.table;
  guide.name = m_years.ShownYearName();
  guide.wholeYear = m_years.KeptYearShown();
  guide.profile = m_model.Profile();
  guide.reference = &m_model.Reference();
  guide.records = records;
  guide.settings = &m_model.Rates();
  guide.format = m_model.Format();
  guide.separators = report.separators;
  guide.target = m_standing.ShownYearLines();
  report.guide = MakeYearReportGuide(guide);
  return report;
}

void YearPaper::Print(bool preview) {
  PrintJob job = YearReportPrintJob([this] { return ShownYearReport(); });
  job.fileName = ReportFileName(m_years.ShownYearName());
  if (preview) {
    // The preview paints from inside Qt, where a failure must not unwind.
    job.paint = [paint = std::move(job.paint)](QPagedPaintDevice& printer) {
      return RunGuarded([&] { paint(printer); });
    };
    Printing().Preview(m_window, QStringLiteral("年間レポートの印刷プレビュー"), job);
  } else {
    Printing().Print(m_window, QStringLiteral("年間レポートを印刷"), job);
  }
  m_window->activateWindow();
}

std::optional<QString> YearPaper::WritePdf() {
  FileSaver::Request request;
  request.title = QStringLiteral("年間レポートをPDFに書き出す");
  request.fileName = ReportFileName(m_years.ShownYearName());
  request.filters = QStringList{QStringLiteral("PDF 文書 (*.pdf)")};
  return m_saver.Save(request, [this](const QString& chosen, qsizetype, QString* reason) {
    return WriteYearReportPdf(chosen, ShownYearReport(), reason);
  });
}

std::optional<QString> YearPaper::WriteWorkbook() {
  FileSaver::Request request;
  request.title = QStringLiteral("Excelファイルに書き出す");
  request.fileName = YearView::YearName(m_years.LedgerYear()) + QStringLiteral("_台帳.xlsx");
  request.filters = QStringList{QStringLiteral("Excel ブック (*.xlsx)")};
  return m_saver.Save(request, [this](const QString& chosen, qsizetype, QString*) {
    // This year first, then the years kept, newest first; a kept year that
    // cannot be read has no sheet.
    std::vector<YearSheet> sheets{{YearView::YearName(m_years.LedgerYear()).toStdString(), &m_model.Table(),
                                   BilledNote(m_model.Records())}};
    const std::vector<LedgerSession::PastYear>& years = m_model.Session().PastYears();
    for (auto year = years.rbegin(); year != years.rend(); ++year) {
      if (!year->table) continue;
      // A kept year's sheet names its billed months as this year's does.
      const std::shared_ptr<const MonthRecords> records = LedgerSession::PastYearRecords(year->where);
      sheets.push_back({YearView::YearName(year->where.year, year->where.copy).toStdString(), year->table.get(),
                        records ? BilledNote(*records) : std::string()});
    }
    WriteLedgerWorkbook(QFile::encodeName(chosen).toStdString(), sheets, m_model.Format());
    return true;
  });
}

}  // namespace nuvrel
