/*
 * Sets a year's household CO2 beside that of a similar household from the statistics, in a table,
 * notes and a monthly chart, and lists saving measures below. The constructor builds the widgets
 * and connects the signals, which merely invalidate the figures. Refresh() then takes the
 * statistics and the year shown and hands them to the Show methods; on failure it empties the
 * widgets and throws on. m_reference is set at the start of Refresh(), and the chart and the notes
 * read it, so they can be filled only from there. The line on the target follows signals of its
 * own.
 */
#include "ui/pages/guide_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "chart/chart_series.h"
#include "chart/chart_view.h"
#include "core/target_months.h"
#include "ui/texts/guide_texts.h"
#include "model/year_model.h"
#include "ui/ledger/target_presenter.h"
#include "ui/widgets/banner_view.h"
#include "ui/ledger/year_view.h"
#include "ui/pages/saving_list.h"

namespace nuvrel {
namespace {

// The notes are short lines in a small pane: a little space between them,
// not a blank line.
const QString kParagraph = QStringLiteral("<p style=\"margin-top:0; margin-bottom:4px\">");

QString Text(std::string_view text) { return QString::fromUtf8(text); }

// The compared energies and their totals first, then what is ours alone.
constexpr int kTotalRow = kComparedEnergyCount;
// Each row is counted from the one before, so another compared energy moves them all. With four
// energies the total is row 4, the row per person 5, water 6 and refuse 7. ComparisonLines() must
// give its lines in this order, because Show() places them by position.
constexpr int kPerPersonRow = kTotalRow + 1;
constexpr int kWaterRow = kPerPersonRow + 1;
constexpr int kGarbageRow = kWaterRow + 1;
constexpr int kRowCount = kGarbageRow + 1;

// The columns from OursColumn up to ColumnCount hold figures; loops that fill or empty them leave
// the caption out.
enum Column { CaptionColumn, OursColumn, LikeOursColumn, DifferenceColumn, RatioColumn, ColumnCount };

}  // namespace

// No figures are worked out here: a page starts out stale, so its first showing does that.
GuidePage::GuidePage(YearModel& model, const YearView& years, const TargetPresenter& standing,
                     const BannerView& band, QWidget* parent)
    : FiguresPage(parent), m_model(model), m_years(years) {
  setObjectName(QStringLiteral("GuidePage"));
  // The comparison and its notes side by side, the measures below them
  // across the page's width.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 2);
  page->setSpacing(4);
  auto* layout = new QHBoxLayout;
  layout->setSpacing(6);
  // With stretches of 3, 2 and 2, the comparison gets about three sevenths of the height and the
  // chart and the measures two sevenths each, as far as their minimum heights allow.
  page->addLayout(layout, 3);

  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  m_standing = new QLabel(this);
  m_standing->setObjectName(QStringLiteral("GuideStanding"));
  m_standing->setWordWrap(true);
  m_standing->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_standing->hide();
  left->addWidget(m_standing);
  m_table = new QTableWidget(kRowCount, ColumnCount, this);
  m_table->setObjectName(QStringLiteral("GuideTable"));
  m_table->setAccessibleName(QStringLiteral("目安との比較"));
  m_table->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("この家 (kg CO2)"),
                                      QStringLiteral("目安 (kg CO2)"), QStringLiteral("差"), QStringLiteral("目安比")});
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setAlternatingRowColors(true);
  m_table->setWordWrap(false);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->horizontalHeader()->setStretchLastSection(true);
  // Must come before the minimum height below, which multiplies this row height by the number of
  // rows.
  m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 3);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Every row in sight: where the tab is too short for the comparison and
  // the measures below it, the page scrolls rather than cut the table.
  m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() +
                            kRowCount * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());
  left->addWidget(m_table, 1);
  m_profileButton = new QPushButton(QStringLiteral("世帯の情報を設定…"), this);
  m_profileButton->setObjectName(QStringLiteral("GuideProfileButton"));
  m_profileButton->setAccessibleName(m_profileButton->text());
  left->addWidget(m_profileButton, 0, Qt::AlignLeft);
  layout->addLayout(left, 2);

  m_notes = new QTextBrowser(this);
  m_notes->setObjectName(QStringLiteral("GuideNotes"));
  m_notes->setAccessibleName(QStringLiteral("目安の説明と出典"));
  // The sources are given as web links; without this the text browser would try to load them into
  // itself.
  m_notes->setOpenExternalLinks(true);
  m_notes->setFrameShape(QFrame::NoFrame);
  // The page's own colour: the notes read as text beside the table, not as
  // a second field.
  m_notes->viewport()->setAutoFillBackground(false);
  layout->addWidget(m_notes, 1);
  m_chart = new ChartView(this);
  m_chart->setObjectName(QStringLiteral("GuideChart"));
  m_chartSeries = SetUpComparisonChart(m_chart, QStringLiteral("月別CO2排出量（電気・ガス・灯油・自動車燃料）(kg)"));
  // The shared chart set-up calls its series `current` and `past`; here `past` holds the similar
  // household, not an earlier year.
  m_chartSeries.current->SetTitle(QStringLiteral("この家"));
  m_chartSeries.past->SetTitle(QStringLiteral("同じような世帯"));
  m_chart->setAccessibleName(m_chart->Settings().title);
  m_chart->setMinimumHeight(180);
  connect(m_chart, &ChartView::failed, this, &GuidePage::failed);
  page->addWidget(m_chart, 2);
  m_savings = new SavingList(this);
  page->addWidget(m_savings, 2);

  connect(m_profileButton, &QPushButton::clicked, this, &GuidePage::profileRequested);
  connect(&m_model, &YearModel::changed, this, &GuidePage::Invalidate);
  connect(&m_model, &YearModel::profileChanged, this, &GuidePage::Invalidate);
  connect(&m_years, &YearView::shownYearChanged, this, &GuidePage::Invalidate);
  // The captured references lead to the caller's objects, so the lambda can run after the
  // constructor has returned, but both objects must outlive the page. The line is shown only once
  // the band's engine has started and there is a target.
  const auto showStanding = [this, &standing, &band] {
    const std::optional<ShownTarget>& shown = standing.ThisYear();
    SetStanding(band.EngineStarted() && shown ? shown->bandLine : QString());
  };
  connect(&standing, &TargetPresenter::changed, this, showStanding);
  connect(&band, &BannerView::engineStarted, this, showStanding);
  // Called once directly, because neither signal comes for a state reached before the page was
  // built.
  showStanding();
  setTabOrder(m_table, m_profileButton);
  setTabOrder(m_profileButton, m_notes);
  setTabOrder(m_notes, m_savings->Table());
}

void GuidePage::SetStanding(const QString& text) {
  m_standing->setText(text);
  m_standing->setAccessibleName(text);
  m_standing->setVisible(!text.isEmpty());
}

// The format is used in reading the table as well as in showing it, so the figures are worked out
// anew and not just printed again.
void GuidePage::SetFormat(NumberFormat format, const NumberSeparators& separators) {
  m_format = format;
  m_separators = separators;
  m_chart->SetSeparators(separators);
  Invalidate();
}

// Only the results are dropped. The widgets keep their old contents until the next Refresh(),
// which runs at once if the page is visible.
void GuidePage::Forget() {
  m_comparison.reset();
  m_ranked.clear();
}

void GuidePage::Refresh() {
  // Marked before the work, so a failure is not repeated at every showing but only after the next
  // change.
  MarkFresh();
  m_comparison.reset();
  try {
    m_reference = &m_model.Reference().Statistics();
    // A kept year is a whole year; this year is compared over the months
    // entered so far.
    const LedgerTable& year = m_years.ShownTable();
    const MonthsCompared months = MonthsToCompare(year, m_years.KeptYearShown(), m_format);
    m_comparison = CompareOverMonths(year, m_format, *m_reference, m_model.Profile(), months.compared);
    Show(*m_comparison, months.entered);
    ShowMonths(year);
    ShowSavings(year);
  } catch (...) {
    // Steps that had succeeded are undone too: when ShowSavings() throws, the table, notes and
    // chart are already filled. Setting a null item deletes the old cell, and the captions stay.
    m_ranked.clear();
    m_chartSeries.current->Clear();
    m_chartSeries.past->Clear();
    m_savings->ShowNothing(QStringLiteral("CO2を減らす工夫を計算できません。"));
    for (int row = 0; row < kRowCount; ++row) {
      for (int column = OursColumn; column < ColumnCount; ++column) m_table->setItem(row, column, nullptr);
    }
    m_notes->setHtml(QStringLiteral("<p>目安と比べられません。</p>"));
    // Passed on to whoever called Refresh(); when the page refreshed itself, the base class
    // reports it through `failed`.
    throw;
  }
}

void GuidePage::ShowMonths(const LedgerTable& year) {
  // Like with like, as the table: water and refuse bags are ours alone and
  // stay out. Where the statistics have no months, a household like ours
  // spends a twelfth of its year each month.
  const std::array<long double, 12> ours = EnergyCo2Months(year, m_format);
  const std::array<long double, 12> like = HouseholdMonths(HouseholdLikeOurs(*m_reference, m_model.Profile()));
  // Points are appended, so without clearing first a second refresh would leave 24 in each series.
  // Both sides get all twelve months, whichever months the table compares.
  m_chartSeries.current->Clear();
  m_chartSeries.past->Clear();
  for (std::size_t month = 0; month < 12; ++month) {
    m_chartSeries.current->Add(static_cast<double>(ours[month]), QString());
    m_chartSeries.past->Add(static_cast<double>(like[month]), QString());
  }
}

void GuidePage::ShowSavings(const LedgerTable& year) {
  const SavingMeasures& measures = m_model.Reference().Measures();
  m_ranked = RankSavingMeasures(measures, year, m_years.ShownRecords(), m_model.Rates(), m_format);
  m_savings->Show(m_ranked, measures, m_separators);
}

void GuidePage::SetRow(int row, const ComparisonLine& line) {
  const auto item = [this, row](int column, const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    if (column != CaptionColumn) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->setItem(row, column, cell);
  };
  item(CaptionColumn, line.caption);
  const std::array<QString, 4> texts = ComparedTexts(line, m_separators);
  // The four texts have no caption among them, hence the shift by one: column 1 takes texts[0] and
  // column 4 takes texts[3]. A further column needs a further text.
  for (int column = OursColumn; column < ColumnCount; ++column) item(column, texts[static_cast<std::size_t>(column - 1)]);
}

void GuidePage::Show(const HouseholdComparison& comparison, const std::array<bool, 12>& months) {
  // The table's rows are the lines' own, the row per person hidden where
  // the profile gives no size.
  int row = 0;
  for (const ComparisonLine& line : ComparisonLines(comparison)) {
    // Without a figure per person the lines have none for that row, so it is stepped over;
    // otherwise water would land in it and every later line sit one row too high.
    if (row == kPerPersonRow && !comparison.perPerson) ++row;
    SetRow(row++, line);
  }
  // Set both ways, so the row comes back once the profile gives a size. Cells left in it from
  // before stay hidden until then.
  m_table->setRowHidden(kPerPersonRow, !comparison.perPerson);
  m_notes->setHtml(NotesHtml(comparison, months));
}

// Each line is escaped before it is put into markup, so a "<" or "&" in a year's name shows as
// text.
QString GuidePage::NotesHtml(const HouseholdComparison& comparison, const std::array<bool, 12>& months) const {
  QString html;
  for (const QString& line : GuideNoteLines(comparison, m_model.Profile(), months, m_years.ShownYearName())) {
    html += kParagraph + line.toHtmlEscaped() + QStringLiteral("</p>");
  }
  return html + SourceHtml();
}

QString GuidePage::SourceHtml() const {
  QString html = kParagraph + QStringLiteral("出典: %1").arg(Text(m_reference->Title()).toHtmlEscaped());
  for (const CitedTable& table : CitedTables(*m_reference)) {
    // Escaping covers double quotes too, so the address cannot end the href attribute early.
    const QString url = table.url.toHtmlEscaped();
    // One arg() call with all three texts replaces the markers in a single pass. Chained calls
    // would take a "%20" in an address for a marker and spoil the link.
    html += QStringLiteral("<br>%1年度 %2 <a href=\"%3\">%3</a>")
                .arg(QString::number(table.year), table.table.toHtmlEscaped(), url);
  }
  return html + QStringLiteral("</p>");
}

}  // namespace nuvrel
