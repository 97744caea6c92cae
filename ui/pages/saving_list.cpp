/*
 * Shows ranked measures in a three-column table with their yearly CO2 and money savings, and
 * formats the texts around it. Show makes a row for each advice in the order given and sets the
 * source line below; ShowNothing empties the table and puts a reason in that line. Both refit the
 * table's height, because it has no vertical scroll bar of its own. The text functions declared in
 * the header need no widget, so the same wording can be used outside the list.
 */
#include "ui/pages/saving_list.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "core/grouped_number.h"

namespace nuvrel {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// ColumnCount stands last so that its value is the number of columns, 3. The header labels set in
// the constructor follow this order.
enum Column { TitleColumn, KgColumn, YenColumn, ColumnCount };

// A figure with `decimals` decimals, or "—" where it is none.
QString Fixed(long double value, int decimals) {
  // The finiteness test is made on the narrowed value, the one that gets printed, so infinity and
  // NaN both come out as the dash. A value of 12.5 with two decimals gives "12.50".
  const auto shown = static_cast<double>(value);
  return std::isfinite(shown) ? QString::number(shown, 'f', decimals) : QString::fromUtf8(kNoFigure);
}

}  // namespace

QString WholeNumber(long double value, const NumberSeparators& separators) {
  const std::optional<std::string> whole = WholeDigits(value);
  if (!whole) return QString::fromUtf8(kNoFigure);
  const QString digits = GroupIntegerDigits(QString::fromStdString(*whole), separators.group);
  // The sign is taken from the value and added after grouping, so no separator can land next to
  // it. A small negative value whose digits come out as "0" is shown without a minus.
  return value < 0 && *whole != "0" ? QLatin1Char('-') + digits : digits;
}

QString SavingSourceLine(const SavingMeasures& measures) {
  return QStringLiteral("出典: %1。量は公表値で、この家の使用量の1割までとし、CO2と金額はこの家の係数と単価で計算しています。")
      .arg(Text(measures.Title()));
}

QString SavingDetails(const Advice& advice) {
  QStringList lines;
  std::set<std::string> pages;
  for (const AdvisedPart& advised : advice.parts) {
    const SavingPart& part = *advised.part;
    // ColumnOf counts from 1 here, the name table from 0.
    const auto& names = kResourceNames[static_cast<std::size_t>(ColumnOf(part.kind) - 1)];
    const QString unit = part.kind == ResourceKind::Electricity ? QStringLiteral("kWh") : Text(std::string(names.unit));
    // The four texts go into one arg call, which substitutes in a single pass: a "%1" inside the
    // assumption text stays as it is written. Chained calls would replace it.
    QString line = QStringLiteral("%1: 公表値 年間 %2 %3（%4）")
                       .arg(Text(std::string(names.shortLabel)), Fixed(part.Published(), 2),
                            unit, Text(part.assumption));
    // The published figure stays in the line and the reduced one is added after it. With a use of
    // 3000 kWh and a quantity of 300, this adds "3000 kWh" and "300.00 kWh"; %2, the unit, is used
    // twice.
    if (advised.capped) {
      line += QStringLiteral("。この家の使用量（年 約%1 %2）の1割の %3 %2 としました")
                  .arg(Fixed(advised.ourUse, 0), unit, Fixed(advised.quantity, 2));
    }
    lines << line;
    // insert reports false for an address already cited, so two parts read from the same page
    // share the one source line that follows the first of them.
    if (pages.insert(part.url).second) {
      lines << QStringLiteral("出典: %1 掲載: %2 %3").arg(Text(part.source), Text(part.page), Text(part.url));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

SavingList::SavingList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SavingList"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  m_table = new QTableWidget(0, ColumnCount, this);
  m_table->setObjectName(QStringLiteral("SavingTable"));
  m_table->setAccessibleName(QStringLiteral("CO2を減らす工夫"));
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("CO2を減らす工夫"), QStringLiteral("CO2 (kg/年)"), QStringLiteral("金額 (円/年)")});
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setAlternatingRowColors(true);
  m_table->setWordWrap(false);
  m_table->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
  m_table->horizontalHeader()->setSectionResizeMode(KgColumn, QHeaderView::ResizeToContents);
  m_table->horizontalHeader()->setSectionResizeMode(YenColumn, QHeaderView::ResizeToContents);
  // FitRows multiplies this one height by the number of rows, so rows must not be given heights of
  // their own: with the scroll bar off, taller ones would be cut off at the bottom.
  m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 3);
  // Every row in sight: the page around the list scrolls, and a list that
  // scrolled too would take the wheel from it half-way down.
  m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FitRows();
  layout->addWidget(m_table);
  m_source = new QLabel(this);
  m_source->setObjectName(QStringLiteral("SavingSource"));
  m_source->setWordWrap(true);
  m_source->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(m_source);
}

void SavingList::Show(const std::vector<Advice>& ranked, const SavingMeasures& measures,
                      const NumberSeparators& separators) {
  m_table->setRowCount(static_cast<int>(ranked.size()));
  for (int row = 0; row < m_table->rowCount(); ++row) {
    const Advice& advice = ranked[static_cast<std::size_t>(row)];
    const QString details = SavingDetails(advice);
    const auto item = [&](int column, const QString& text) {
      auto* cell = new QTableWidgetItem(text);
      if (column != TitleColumn) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cell->setToolTip(details);
      // The table owns the cell and deletes the one it replaces, so Show can be called again
      // without clearing the rows first.
      m_table->setItem(row, column, cell);
    };
    item(TitleColumn, Text(advice.measure->title));
    item(KgColumn, WholeNumber(advice.kg, separators));
    item(YenColumn, WholeNumber(advice.yen, separators));
  }
  FitRows();
  m_source->setText(ranked.empty() ? QStringLiteral("この年の使用量では、載っている工夫で減らせるものがありません。")
                                   : SavingSourceLine(measures) +
                                         QStringLiteral("各工夫の前提と掲載ページは、その項目の上に表示されます。"));
}

// Must run after each change of the row count. An empty table keeps room for one row. With 5 rows
// of 18 pixels, a header of 24 and a frame of 1, the height is 24 + 90 + 2 = 116.
void SavingList::FitRows() {
  const int rows = std::max(m_table->rowCount(), 1);
  m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() +
                          rows * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());
}

void SavingList::ShowNothing(const QString& why) {
  m_table->setRowCount(0);
  FitRows();
  m_source->setText(why);
}

}  // namespace nuvrel
