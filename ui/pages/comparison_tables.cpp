// The comparison's figures as texts: the numbers, and the two tables by
// resource and by month with the line that says why a money is not known.

#include <QLabel>
#include <QStringList>
#include <QTableWidget>

#include <cmath>

#include "core/ledger_layout.h"
#include "ui/pages/comparison_page.h"

namespace nuvrel {
namespace {

const QString kDash = QStringLiteral("—");

// The table takes ownership of the new item and deletes the one it replaces, so a table can be
// filled again over its old cells. `outside` draws the text in the palette's disabled colour; the
// callers use it for dashes and for months left out of the comparison.
void SetCell(QTableWidget* table, int row, int column, const QString& text, bool number, bool outside = false) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  if (outside) item->setForeground(table->palette().color(QPalette::Disabled, QPalette::Text));
  table->setItem(row, column, item);
}

}  // namespace

// Figures stay long double through the comparison and are narrowed to double only here and in the
// two methods below, for their text.
QString ComparisonPage::Number(long double value) const { return FormatValue(static_cast<double>(value), m_separators); }

QString ComparisonPage::Difference(const ComparedFigure& figure) const {
  return FormatSignedValue(static_cast<double>(figure.Difference()), m_separators);
}

// The percentage is formatted without its sign and the sign put in front afterwards, so that the
// text can decide whether one is needed. A dash stands where there is no percentage to give.
QString ComparisonPage::Change(const ComparedFigure& figure) const {
  const std::optional<long double> percent = figure.ChangePercent();
  // A change beyond the double range has no text either.
  if (!percent || !std::isfinite(static_cast<double>(*percent))) return kDash;
  const QString text = FormatPercent(std::fabs(static_cast<double>(*percent)), m_separators);
  // A change too small to show gets no sign: "0 %" stays as it is, while "10 %" does not match,
  // since the zero must come first and be followed by a space.
  if (text.startsWith(QStringLiteral("0 "))) return text;
  return (*percent > 0 ? QStringLiteral("+") : QStringLiteral("-")) + text;
}

// Needs a compared year, since ComparedYear() is used without a null check. Rows are written in
// the order of the calls below, `put` moving `row` on by one each time.
void ComparisonPage::FillResourceTable(const YearComparison& comparison) {
  const QString pastName = ComparedYear()->name;
  // Made before the rows, because `put` also sets it as the tooltip of a row with an unknown
  // figure.
  const QString note = UnpricedNote(comparison);
  m_unpricedNote->setText(note);
  m_unpricedNote->setAccessibleName(note);
  m_unpricedNote->setVisible(!note.isEmpty());
  m_resourceTable->setHorizontalHeaderItem(2, new QTableWidgetItem(m_currentName));
  m_resourceTable->setHorizontalHeaderItem(3, new QTableWidgetItem(pastName));
  // Three rows for each resource and two for the totals. Resource k starts at row 3k, so the
  // second one (k = 1) fills rows 3 to 5, and `comparison.resources` must hold kResourceCount
  // entries.
  m_resourceTable->setRowCount(kResourceCount * 3 + 2);
  int row = 0;
  // Either year's figure may be unknown; the difference and the change
  // need both.
  auto put = [&](const QString& resource, const QString& what, std::optional<long double> current,
                 std::optional<long double> past) {
    SetCell(m_resourceTable, row, 0, resource, false);
    SetCell(m_resourceTable, row, 1, what, false);
    SetCell(m_resourceTable, row, 2, current ? Number(*current) : kDash, true, !current);
    SetCell(m_resourceTable, row, 3, past ? Number(*past) : kDash, true, !past);
    if (current && past) {
      SetCell(m_resourceTable, row, 4, Difference({*current, *past}), true);
      SetCell(m_resourceTable, row, 5, Change({*current, *past}), true);
    } else {
      for (int column = 4; column <= 5; ++column) SetCell(m_resourceTable, row, column, kDash, true, true);
      // The item was made anew a few lines above, so a tooltip from an earlier filling goes with
      // its old item once the row's figures are known.
      m_resourceTable->item(row, 1)->setToolTip(note);
    }
    ++row;
  };
  // For figures known in both years: the plain values become filled optionals, so these rows take
  // the branch with a difference.
  auto putFigure = [&](const QString& resource, const QString& what, const ComparedFigure& figure) {
    put(resource, what, figure.current, figure.past);
  };
  // Names and figures are matched by index alone, so kResourceNames and `resources` must keep the
  // same order.
  for (std::size_t k = 0; k < comparison.resources.size(); ++k) {
    const QString name = QString::fromUtf8(kResourceNames[k].shortLabel);
    const ResourceComparison& resource = comparison.resources[k];
    const std::string_view unit = kResourceNames[k].unit;
    putFigure(name,
              QStringLiteral("数量(%1)").arg(QString::fromUtf8(unit)),
              resource.quantity);
    putFigure(QString(), QStringLiteral("CO2(kg)"), resource.co2);
    // Refuse bags have no price; their money is always 0.
    put(QString(), QStringLiteral("金額(円)"), resource.currentMoney, resource.pastMoney);
  }
  putFigure(QStringLiteral("合計"), QStringLiteral("CO2(kg)"), comparison.co2);
  putFigure(QString(), QStringLiteral("金額(円)"), comparison.money);
}

// Gives each year with unpriced months one reason, this year first. If only the past year 2025年
// lacks prices and none were recorded, the text is "2025年には月ごとの単価が残っていないため、「—」の金額は比べられません。"; two
// reasons are joined with "うえ、".
QString ComparisonPage::UnpricedNote(const YearComparison& comparison) const {
  const ComparableYear* past = ComparedYear();
  const struct {
    const QString& name;
    const std::array<bool, 12>& months;
    const MonthRecords* records;
    const std::string* recordsFile;  // null: the ledger's own, always read
  } years[] = {
      {m_currentName, comparison.currentUnpriced, m_currentRates.records, nullptr},
      {past->name, comparison.pastUnpriced, past->records.get(), &past->recordsFile},
  };
  QStringList reasons;
  for (const auto& year : years) {
    const QString months = QString::fromStdString(ComparedMonthsText(year.months));
    if (months.isEmpty()) continue;
    // Null records mean an unreadable file only where there is a file to name. This year has none,
    // so its null records fall through to the next case.
    if (year.records == nullptr && year.recordsFile != nullptr) {
      reasons << QStringLiteral("%1の月ごとの単価のファイル（%2）が読めない")
                     .arg(year.name, QString::fromStdString(*year.recordsFile));
    } else if (year.records == nullptr || !year.records->AnyRecorded()) {
      reasons << QStringLiteral("%1には月ごとの単価が残っていない").arg(year.name);
    } else {
      // Some months do have prices here, so the note names the ones that lack them.
      reasons << QStringLiteral("%1の%2の単価が残っていない").arg(year.name, months);
    }
  }
  if (reasons.isEmpty()) return {};
  return reasons.join(QStringLiteral("うえ、")) + QStringLiteral("ため、「—」の金額は比べられません。");
}

// Needs a compared year, as the table by resource does. A month that is not compared still shows
// both years' amounts, greyed, but dashes for the difference and the change.
void ComparisonPage::FillMonthTable(const YearComparison& comparison) {
  const QString pastName = ComparedYear()->name;
  m_monthTable->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("CO2 ") + m_currentName));
  m_monthTable->setHorizontalHeaderItem(5, new QTableWidgetItem(QStringLiteral("金額 ") + m_currentName));
  m_monthTable->setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("CO2 ") + pastName));
  m_monthTable->setHorizontalHeaderItem(6, new QTableWidgetItem(QStringLiteral("金額 ") + pastName));
  m_monthTable->setRowCount(13);
  auto put = [&](int row, const QString& name, const ComparedFigure& co2, const ComparedFigure& money, bool compared) {
    SetCell(m_monthTable, row, 0, name, false, !compared);
    // `column` runs on through both figures: CO2 fills columns 1 to 4 and money 5 to 8, which the
    // header positions above must match.
    int column = 1;
    for (const ComparedFigure* figure : {&co2, &money}) {
      SetCell(m_monthTable, row, column++, Number(figure->current), true, !compared);
      SetCell(m_monthTable, row, column++, Number(figure->past), true, !compared);
      SetCell(m_monthTable, row, column++, compared ? Difference(*figure) : kDash, true, !compared);
      SetCell(m_monthTable, row, column++, compared ? Change(*figure) : kDash, true, !compared);
    }
  };
  for (int month = 1; IsMonth(month); ++month) {
    const auto index = static_cast<std::size_t>(month - 1);
    put(month - 1, QStringLiteral("%1月").arg(month), comparison.co2PerMonth[index], comparison.moneyPerMonth[index],
        comparison.compared[index]);
  }
  // Row 12 follows December's row 11. With no month compared the totals are greyed and have
  // dashes, like such a month.
  put(12, QStringLiteral("合計"), comparison.co2, comparison.money, comparison.ComparedMonthCount() > 0);
}

}  // namespace nuvrel
