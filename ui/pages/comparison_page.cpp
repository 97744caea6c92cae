/*
 * Compares this year with one kept year and shows the result as a summary, two charts and two
 * tables, with the year's target beside them. Changes to the model, the years or the choice in the
 * selector store new inputs and call Invalidate; Refresh then works out the comparison and
 * ShowComparison fills the widgets. The target is apart from this and is shown as soon as it
 * changes. The page borrows this year's table, records and rates by pointer, so they must outlive
 * its use of them. Kept years are held oldest first but listed newest first, and ComparedYear
 * turns one order into the other.
 */
#include "ui/pages/comparison_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/ledger_layout.h"
#include "chart/chart_series.h"
#include "chart/chart_view.h"
#include "model/year_model.h"
#include "ui/texts/failure_detail.h"
#include "ui/ledger/target_presenter.h"
#include "ui/ledger/year_view.h"

namespace nuvrel {
namespace {

// The name serves both as object name and as the name read by assistive tools. The table starts
// with no rows, and the number of headings fixes the number of columns.
QTableWidget* MakeTable(const QString& name, const QStringList& headings, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  table->setObjectName(name);
  table->setAccessibleName(name);
  table->setHorizontalHeaderLabels(headings);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setAlternatingRowColors(true);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  return table;
}

// The text of the figure a failure names, as a year holds it.
std::string FigureText(const FigureRangeError::Where& where, const LedgerTable& table, const MonthRecords* records,
                       const RateTexts* settings) {
  using Source = FigureRangeError::Source;
  // A cell is found by column and row alone; a bill or a rate needs the month's record, and gives
  // an empty text without records or outside months 1 to 12.
  if (where.source == Source::Cell) return table.CellText(where.column, where.row);
  if (records == nullptr || where.month < 1 || where.month > 12) return {};
  const MonthRecord& month = records->Month(where.month);
  if (where.source == Source::Bill) return month.Billed(static_cast<ResourceKind>(where.column)).amount;
  // Rates kept with the month come before the settings, which only stand in where the month has
  // none of its own.
  if (month.rates) return month.rates->Text(where.number);
  return settings != nullptr ? settings->Text(where.number) : std::string();
}

}  // namespace

// Builds all widgets first and connects the signals after, then fills the page once by hand, since
// the signals tell only of later changes. Nobody outside can be connected to comparedYearChanged
// yet, so whoever makes the page must ask for the first compared year.
ComparisonPage::ComparisonPage(const YearModel& model, const YearView& years, const TargetPresenter& standing,
                               QWidget* parent)
    : FiguresPage(parent), m_model(model), m_yearView(years) {
  setObjectName(QStringLiteral("ComparisonPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 2);
  layout->setSpacing(2);

  auto* top = new QHBoxLayout;
  auto* yearCaption = new QLabel(QStringLiteral("比べる年"), this);
  m_yearBox = new QComboBox(this);
  m_yearBox->setObjectName(QStringLiteral("CompareYearBox"));
  m_yearBox->setAccessibleName(yearCaption->text());
  yearCaption->setBuddy(m_yearBox);
  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("ComparisonSummary"));
  m_summary->setWordWrap(true);
  m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  top->addWidget(yearCaption);
  top->addWidget(m_yearBox);
  top->addWidget(m_summary, 1);
  layout->addLayout(top);

  m_stack = new QStackedWidget(this);
  m_noYears = new QLabel(QStringLiteral("比べる年がありません。1年を記録したら、表の右クリックメニューの「年を締める…」で"
                                        "その年を残すと、次の年からここで比べられます。"),
                         m_stack);
  m_noYears->setObjectName(QStringLiteral("NoYearsNote"));
  m_noYears->setWordWrap(true);
  m_noYears->setAlignment(Qt::AlignCenter);
  m_stack->addWidget(m_noYears);

  m_views = new QTabWidget(m_stack);
  m_views->setObjectName(QStringLiteral("ComparisonViews"));
  m_views->setTabPosition(QTabWidget::South);
  m_co2Chart = new ChartView(m_views);
  m_co2Chart->setObjectName(QStringLiteral("CompareCo2Chart"));
  m_co2Series = SetUpComparisonChart(m_co2Chart, QStringLiteral("月別CO2排出量(kg)"));
  // Only the CO2 chart has a target line; the money chart is left without one.
  m_co2Series.target = AddTargetLine(m_co2Chart, "CompareTargetSeries");
  m_moneyChart = new ChartView(m_views);
  m_moneyChart->setObjectName(QStringLiteral("CompareMoneyChart"));
  m_moneySeries = SetUpComparisonChart(m_moneyChart, QStringLiteral("月別金額(円)"));
  for (ChartView* chart : {m_co2Chart, m_moneyChart}) {
    chart->setAccessibleName(chart->Settings().title);
    connect(chart, &ChartView::failed, this, &ComparisonPage::failed);
  }
  // The table by resource, under the line that says why a money of it is
  // not known, when one is not.
  auto* resourceSheet = new QWidget(m_views);
  resourceSheet->setObjectName(QStringLiteral("ResourceSheet"));
  auto* resourceLayout = new QVBoxLayout(resourceSheet);
  resourceLayout->setContentsMargins(0, 0, 0, 0);
  resourceLayout->setSpacing(2);
  m_unpricedNote = new QLabel(resourceSheet);
  m_unpricedNote->setObjectName(QStringLiteral("UnpricedNote"));
  m_unpricedNote->setWordWrap(true);
  m_unpricedNote->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_unpricedNote->hide();
  m_resourceTable = MakeTable(QStringLiteral("資源別"), {QStringLiteral("資源"), QStringLiteral("項目"),
                                                          QStringLiteral("今年"), QString(), QStringLiteral("差"),
                                                          QStringLiteral("増減")},
                              resourceSheet);
  resourceLayout->addWidget(m_unpricedNote);
  resourceLayout->addWidget(m_resourceTable, 1);
  m_monthTable =
      MakeTable(QStringLiteral("月別"),
                {QStringLiteral("月"), QStringLiteral("CO2 今年"), QStringLiteral("CO2"), QStringLiteral("差"),
                 QStringLiteral("増減"), QStringLiteral("金額 今年"), QStringLiteral("金額"), QStringLiteral("差"),
                 QStringLiteral("増減")},
                m_views);
  m_views->addTab(m_co2Chart, QStringLiteral("CO2"));
  m_views->addTab(m_moneyChart, QStringLiteral("金額"));
  m_views->addTab(resourceSheet, QStringLiteral("資源別"));
  m_views->addTab(m_monthTable, QStringLiteral("月別"));
  m_stack->addWidget(m_views);
  // Where the year stands against its target, beside the chart.
  auto* middle = new QHBoxLayout;
  middle->setSpacing(6);
  middle->addWidget(m_stack, 1);
  m_targetNote = new QLabel(this);
  m_targetNote->setObjectName(QStringLiteral("TargetNote"));
  m_targetNote->setWordWrap(true);
  m_targetNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_targetNote->setFixedWidth(180);
  m_targetNote->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_targetNote->hide();
  middle->addWidget(m_targetNote);
  layout->addLayout(middle, 1);

  // Runs when the user picks another year; SetPastYears blocks this signal while it refills the
  // box and announces the result itself.
  connect(m_yearBox, &QComboBox::currentIndexChanged, this, [this] {
    Invalidate();
    emit comparedYearChanged();
  });
  connect(&m_model, &YearModel::changed, this, [this](LedgerChange change) {
    // A close or its undo changes the years to choose from as well.
    if (change == LedgerChange::YearClosed || change == LedgerChange::YearReopened) FollowYears();
    Invalidate();
  });
  connect(&m_yearView, &YearView::shownYearChanged, this, &ComparisonPage::FollowYears);
  // Capturing standing by reference holds because it is also the sender: the connection ends when
  // either it or the page is destroyed.
  connect(&standing, &TargetPresenter::changed, this, [this, &standing] { SetTarget(standing.ThisYear()); });
  FollowYears();
  SetTarget(standing.ThisYear());
}

// Hands over this year's table, records and rates together with the kept years, so that the
// comparison does not mix inputs from before and after a close.
void ComparisonPage::FollowYears() {
  SetCurrentYear(&m_model.Table(), YearView::YearName(m_yearView.LedgerYear()));
  SetCurrentRates(&m_model.Records(), &m_model.Rates());
  SetPastYears(m_yearView.ComparableYearsWithRates());
}

// The table is not copied. A null table is allowed, and Refresh then says that this year has no
// records.
void ComparisonPage::SetCurrentYear(const LedgerTable* table, const QString& name) {
  m_current = table;
  m_currentName = name;
  Invalidate();
}

void ComparisonPage::SetCurrentRates(const MonthRecords* records, const RateTexts* settings) {
  m_currentRates = {records, settings};
  Invalidate();
}

// Expects the years oldest first. The chosen year is kept by its name, not its position, since a
// newly closed year moves the others down; when the name is gone, the newest year is chosen.
void ComparisonPage::SetPastYears(std::vector<ComparableYear> years) {
  const QString chosen = m_yearBox->currentText();
  m_years = std::move(years);
  {
    // Clearing and refilling would otherwise report changes of index while the list is half built.
    const QSignalBlocker quiet(m_yearBox);
    m_yearBox->clear();
    // Newest first: the year most often compared leads.
    for (auto year = m_years.rbegin(); year != m_years.rend(); ++year) m_yearBox->addItem(year->name);
    const int kept = m_yearBox->findText(chosen);
    m_yearBox->setCurrentIndex(kept >= 0 ? kept : 0);
  }
  m_yearBox->setEnabled(!m_years.empty());
  // An empty list shows the note on how to keep a year in place of the charts and tables.
  m_stack->setCurrentWidget(m_years.empty() ? static_cast<QWidget*>(m_noYears) : m_views);
  Invalidate();
  // Sent even when the same name stays chosen, because the figures behind it may be new.
  emit comparedYearChanged();
}

void ComparisonPage::SetFormat(NumberFormat format, const NumberSeparators& separators) {
  m_format = format;
  m_separators = separators;
  // The charts take the separators at once, while the texts of the summary and tables wait for the
  // next Refresh.
  for (ChartView* chart : {m_co2Chart, m_moneyChart}) chart->SetSeparators(separators);
  Invalidate();
}

// Without a target the line gets no months and the note is emptied and hidden. A target may also
// come without months; its details are then still shown.
void ComparisonPage::SetTarget(const std::optional<ShownTarget>& target) {
  ShowTargetLine(m_co2Series.target, target ? target->months : std::nullopt);
  m_targetNote->setText(target ? target->details.join(QLatin1Char('\n')) : QString());
  m_targetNote->setAccessibleName(m_targetNote->text());
  m_targetNote->setVisible(target.has_value());
}

// With 2021, 2022 and 2023 held, the box lists 2023 first: index 0 gives 3 - 1 - 0 = 2, which is
// 2023, and index 2 gives 0, which is 2021. An empty box has index -1 and gives null. The pointer
// holds until SetPastYears replaces the years.
const ComparableYear* ComparisonPage::ComparedYear() const {
  const int index = m_yearBox->currentIndex();
  if (index < 0 || index >= static_cast<int>(m_years.size())) return nullptr;
  return &m_years[m_years.size() - 1 - static_cast<std::size_t>(index)];
}

// Drops only the figures worked out; the widgets keep what they show until Refresh or Clear.
void ComparisonPage::Forget() { m_comparison.reset(); }

void ComparisonPage::Refresh() {
  // Comes before the work, so it has been done even when the comparison throws.
  MarkFresh();
  const ComparableYear* past = ComparedYear();
  if (m_current == nullptr || past == nullptr) {
    Clear();
    m_summary->setText(past == nullptr ? QString() : QStringLiteral("今年の記録がありません。"));
    return;
  }
  // Called only below the null check, so past is set. The old figures are cleared first, so that
  // they do not stay under a message about another year.
  const auto cannotCompare = [&] {
    Clear();
    m_summary->setText(QStringLiteral("%1 と比べられません。").arg(past->name));
  };
  try {
    // The kept year gets no settings to fall back on, so today's rates do not stand in for a month
    // of it that has none.
    const YearRates pastRates{past->records.get(), nullptr};
    m_comparison = CompareYears(*m_current, m_currentRates, *past->table, pastRates, m_format);
  } catch (const CellTextError& error) {
    cannotCompare();
    // The cell is the kept year's when its text stands there and not in
    // this year's table.
    const bool kept = past->table->CellText(error.column(), error.row()) == error.text() &&
                      m_current->CellText(error.column(), error.row()) != error.text();
    if (kept) throw KeptYearCellError(error, past->file);
    throw;
  } catch (const FigureRangeError& error) {
    cannotCompare();
    // The figure is the kept year's when it stands there and not in this
    // year.
    const FigureRangeError::Where& where = error.where();
    const bool kept =
        FigureText(where, *past->table, past->records.get(), nullptr) == error.text() &&
        FigureText(where, *m_current, m_currentRates.records, m_currentRates.settings) != error.text();
    const bool cell = where.source == FigureRangeError::Source::Cell;
    // Cells are in the year's ledger file, but bills and rates are in its records file, so the
    // source decides which file is named.
    if (kept) throw KeptYearRangeError(error, cell ? past->file : past->recordsFile);
    throw;
  } catch (...) {
    cannotCompare();
    throw;
  }
  ShowComparison(*m_comparison);
}

// Leaves the summary alone; Refresh sets its text afterwards. The list copies each series struct,
// but the copies point to the same chart series, so the charts themselves are emptied.
void ComparisonPage::Clear() {
  m_comparison.reset();
  for (const ComparisonSeries& series : {m_co2Series, m_moneySeries}) {
    series.current->Clear();
    series.past->Clear();
  }
  m_resourceTable->setRowCount(0);
  m_unpricedNote->hide();
  m_monthTable->setRowCount(0);
}

// Needs a chosen year, which Refresh has checked. With no month to compare, only the summary
// differs: the charts and tables are still filled.
void ComparisonPage::ShowComparison(const YearComparison& comparison) {
  const QString pastName = ComparedYear()->name;
  const QString months = QString::fromStdString(ComparedMonthsText(comparison.compared));
  if (months.isEmpty()) {
    m_summary->setText(QStringLiteral("今年の記録がまだないので、比べる月がありません。"));
  } else {
    // All texts go in by one arg call, so a percent sign in the year's name is not taken for a
    // place to fill. %3, the name, is used twice.
    m_summary->setText(QStringLiteral("比べた月: %1（今年の記録がある月）\nCO2 %2 kg（%3 %4 kg、%5）　金額 %6 円（%3 %7 円、%8）")
                           .arg(months, Number(comparison.co2.current), pastName, Number(comparison.co2.past),
                                Change(comparison.co2), Number(comparison.money.current),
                                Number(comparison.money.past), Change(comparison.money)));
  }
  const struct {
    const ComparisonSeries& series;
    const std::array<ComparedFigure, 12>& figures;
  } charts[] = {{m_co2Series, comparison.co2PerMonth}, {m_moneySeries, comparison.moneyPerMonth}};
  for (const auto& chart : charts) {
    chart.series.current->Clear();
    chart.series.past->Clear();
    chart.series.current->SetTitle(m_currentName);
    chart.series.past->SetTitle(pastName);
    // Both series get one point for each of the 12 months, in the same order, so that the two
    // years stand month against month. The charts take double, so the figures are narrowed here
    // for drawing only.
    for (const ComparedFigure& figure : chart.figures) {
      chart.series.current->Add(static_cast<double>(figure.current), QString());
      chart.series.past->Add(static_cast<double>(figure.past), QString());
    }
  }
  FillResourceTable(comparison);
  FillMonthTable(comparison);
}

}  // namespace nuvrel
