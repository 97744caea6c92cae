// The edits a household makes to its year, each computed into a copy and
// handed to the model whole.

#include <QString>

#include "core/bills.h"
#include "core/month_order.h"
#include "core/rate_settings.h"
#include "core/registration.h"
#include "model/rate_captions.h"
#include "model/year_model.h"
#include "storage/backup_record.h"
#include "storage/year_target_file.h"

namespace nuvrel {
namespace {

// Rate texts that read through to others but answer one number with its
// text before a change.
class TextsBefore final : public RateTexts {
 public:
  TextsBefore(const RateTexts& now, int number, std::string before)
      : m_now(now), m_number(number), m_before(std::move(before)) {}
  std::string Text(int number) const override { return number == m_number ? m_before : m_now.Text(number); }
  void SetText(int, std::string) override {}

 private:
  const RateTexts& m_now;
  int m_number;
  std::string m_before;
};

}  // namespace

void YearModel::Register(std::optional<int> month, const MonthQuantities& quantities) {
  State year = Now();
  const bool starting = !m_recording;
  // At start the year is shown as its file holds it wherever its figures
  // cannot be computed again: a month computed with rates no record keeps
  // would be repriced, and with it the totals.
  const bool keepStored = starting && year.records.AnyStoredFigures();
  if (month && !(starting && year.records.Month(*month).keepsStoredFigures)) {
    // The month registered keeps the rates it is computed with (its own, or
    // today's where it has none yet); every other month keeps its own, so
    // a new price never reprices the months already entered.
    if (!starting) year.records.KeepRates(*month, m_rates);
    RegisterMonth(year.table, year.records, m_rates, MonthRow(*month), quantities, m_format);
  }
  // Computed in any case, so that a rate or a cell that cannot be read is
  // named now, not at the household's next registration.
  RecalculateYear(year.table, year.records, m_rates, m_format);
  Apply(LedgerChange::Registration, month ? QStringLiteral("%1月の登録").arg(*month) : QStringLiteral("再計算"),
        keepStored ? Now() : std::move(year));
}

void YearModel::EnterBills(int month, const MonthBills& bills) {
  State year = Now();
  // A bill of two months changes the month before as well: both keep the
  // rates they are computed with.
  year.records.KeepRates(month, m_rates);
  if (month > 1) year.records.KeepRates(month - 1, m_rates);
  nuvrel::EnterBills(year.table, year.records, month, bills, m_format);
  RecalculateYear(year.table, year.records, m_rates, m_format);
  Apply(LedgerChange::Registration, QStringLiteral("%1月の請求額").arg(month), std::move(year));
}

bool YearModel::RateChangeNeedsMonth() const {
  const LedgerTable& table = Table();
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    for (ResourceKind kind : kResourceKinds) {
      if (!IsZeroText(table.CellText(ColumnOf(kind), row))) return true;
    }
  }
  return false;
}

void YearModel::ChangeRate(int number, const std::string& text, int first) {
  const std::string before = m_rates.Text(number);
  if (text == before) return;
  State year = Now();
  year.rates.SetText(number, text);
  year.records = WithRateChanged(year.records, TextsBefore(m_rates, number, before), number, text, first);
  RecalculateYear(year.table, year.records, year.rates, m_format);
  const QString what = first == 1 ? QStringLiteral("%1の変更").arg(RateCaption(number))
                                  : QStringLiteral("%1の変更（%2月から）").arg(RateCaption(number)).arg(first);
  Apply(LedgerChange::Rates, what, std::move(year));
}

void YearModel::Reset() {
  State year = Now();
  year.table.ResetValues();
  year.records = year.records.WithoutBills();
  // Zeros cost nothing at any rate: no month keeps figures of its own.
  MarkStoredFigures(year.records, year.table);
  Apply(LedgerChange::Reset, QStringLiteral("データ初期化"), std::move(year));
}

void YearModel::PutRowsInMonthOrder() {
  State year = Now();
  year.table.ReplaceCells(InMonthOrder(Table()));
  Apply(LedgerChange::MonthOrder, QStringLiteral("月の順に並べ直す"), std::move(year));
}

void YearModel::Restore(const LedgerTable& table, const MonthRecords& records,
                        const std::optional<YearTarget>& target) {
  State year = Now();
  year.table.ReplaceCells(table);
  year.records = records;
  year.target = target;
  MarkStoredFigures(year.records, year.table);
  Apply(LedgerChange::Restore, QStringLiteral("以前の台帳への復元"), std::move(year));
}

void YearModel::RestoreBackup(const std::filesystem::path& backup) {
  const BackupRecord restored = ReadBackupRecord(backup);
  m_session.KeepBackupOfTable(m_session.Now());
  // The months come back with the rates and bills they had then; a backup
  // that kept none has its months keep the money they hold rather than
  // meet the month records of today.
  Restore(restored.table, restored.monthRecords.value_or(MonthRecords()),
          restored.target ? ParseYearTarget(*restored.target) : std::nullopt);
}

void YearModel::SetTarget(const std::optional<YearTarget>& target) {
  State year = Now();
  year.target = target;
  Apply(LedgerChange::Target, QStringLiteral("目標の設定"), std::move(year));
}

}  // namespace nuvrel
