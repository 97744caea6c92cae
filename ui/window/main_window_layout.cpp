// Building the main window's controls at their pixel positions.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>

#include "chart/chart_view.h"
#include "ui/texts/failure_detail.h"
#include "ui/ledger/colors.h"
#include "ui/window/fonts.h"
#include "model/year_model.h"
#include "ui/window/control_names.h"
#include "ui/window/main_window.h"
#include "ui/widgets/anchored_panel.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {
namespace {

constexpr QSize kClientSize(782, 636);
constexpr QSize kPanel1Size(782, 394);

void PaintCream(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, kCreamBase);
  palette.setColor(QPalette::Button, kCreamBase);
  widget->setPalette(palette);
}

// Captions above the eight quantity fields, in resource order.
struct Caption {
  int label;
  int left;
  int width;
  std::string_view text;
};
constexpr Caption kEntryCaptions[] = {
    {2, 73, 56, kResourceNames[0].entryCaption},  {3, 152, 59, kResourceNames[1].entryCaption},
    {4, 232, 69, kResourceNames[2].entryCaption}, {5, 312, 58, kResourceNames[3].entryCaption},
    {6, 392, 54, kResourceNames[4].entryCaption}, {7, 472, 38, kResourceNames[5].entryCaption},
    {8, 552, 38, kResourceNames[6].entryCaption}, {9, 632, 73, kResourceNames[7].entryCaption},
};

// The month list paints each item as its plain text, 2 pixels from the left,
// in rows 16 pixels high.
class MonthItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(item.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
};

// Styles that open a combo box's list as a menu over the box ignore the
// number of visible items; a plain drop-down list shows 8 and scrolls.
class DropDownListStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void MainWindow::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Nuvrel"));
  setFont(WindowFont());
  setMaximumWidth(kMaximumWidth - kFrameWidth);
  resize(kClientSize);

  m_splitter = Named(new Splitter, QStringLiteral("Splitter1"));
  // The window stops at the size its controls need; only a screen smaller
  // than that (a small one, or a large scale factor) lets it be smaller,
  // and then the controls scroll instead of being cut off.
  auto* scroll = Named(new QScrollArea(this), QStringLiteral("WindowScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroll);

  BuildUpperPanel();
  BuildLowerPanel();
  m_splitter->addWidget(m_upperPanel);
  m_splitter->addWidget(m_lowerPanel);
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  m_splitter->setCollapsible(0, false);
  // The splitter's own rules decide the heights, not the tab area's
  // contents (a minimum of 0 would mean "use the contents' hint").
  m_upperPanel->setMinimumHeight(1);
  m_splitter->setMinimumSize(kClientSize);
  scroll->setWidget(m_splitter);
  m_splitter->resize(kClientSize);
  m_splitter->SetBottomHeight(kPanel1Size.height());
  m_notice = new NoticeBar(this);  // last, so that it stands over the rest
  // Over the foot of the tabs, never over the entry row or the band.
  m_notice->StandAbove(m_lowerPanel);

  SetTabOrder();
  m_monthBox->setFocus();
}

void MainWindow::BuildUpperPanel() {
  m_upperPanel = Named(new QFrame, QStringLiteral("Panel2"));
  m_upperPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_upperPanel->setLineWidth(1);
  auto* layout = new QVBoxLayout(m_upperPanel);
  layout->setContentsMargins(1, 1, 1, 1);
  m_pages = Named(new QTabWidget(m_upperPanel), QStringLiteral("PageControl1"));
  layout->addWidget(m_pages);

  // Pages in creation order; the settings page is the third created but
  // shown last.
  std::array<QWidget*, 7> tabSheets{};
  for (int number = 1; number <= 7; ++number) {
    tabSheets[static_cast<std::size_t>(number - 1)] = Named(new QWidget, Numbered("TabSheet", number));
  }
  const struct {
    int sheet;
    int chart;
    const char* caption;
  } pages[] = {{1, 1, "C/CO2排出量"}, {2, 2, "種類別排出量"}, {4, 3, "金額"},
               {5, 4, "種類別金額"},   {6, -1, "比較"},         {7, -2, "目安"},
               {3, 0, "設定"}};
  for (const auto& page : pages) {
    QWidget* sheet = tabSheets[static_cast<std::size_t>(page.sheet - 1)];
    if (page.chart > 0) {
      auto* chart = Named(new ChartView(sheet), Numbered("Chart", page.chart));
      auto* fill = new QVBoxLayout(sheet);
      fill->setContentsMargins(0, 0, 0, 0);
      fill->addWidget(chart);
      m_chartViews[static_cast<std::size_t>(page.chart - 1)] = chart;
    } else {
      // The comparison's, the guide's and the settings' pages are built
      // when first shown.
      (page.chart == -1 ? m_comparisonSheet : page.chart == -2 ? m_guideSheet : m_settingsSheet) = sheet;
      auto* fill = new QVBoxLayout(sheet);
      fill->setContentsMargins(0, 0, 0, 0);
    }
    m_pages->addTab(sheet, QString::fromUtf8(page.caption));
  }
  m_pages->setCurrentIndex(0);

  m_series = SetUpLedgerCharts(m_chartViews);
  for (ChartView* chart : m_chartViews) chart->setAccessibleName(chart->Settings().title);
}

void MainWindow::BuildLowerPanel() {
  m_lowerPanel = Named(new AnchoredPanel(kPanel1Size), QStringLiteral("Panel1"));

  m_ledgerGrid = Named(new StringGrid(m_model->Session().Table(), m_lowerPanel), QStringLiteral("StringGrid1"));
  PaintCream(m_ledgerGrid);
  m_ledgerGrid->setCurrentIndex(m_ledgerGrid->Model()->index(0, 0));  // table row 1
  m_ledgerGrid->setAccessibleName(QStringLiteral("月別の記録"));
  m_lowerPanel->Place(m_ledgerGrid, {0, 0, 779, 274}, Anchor::LeftTopBottom);

  QLabel* month = MakeLabel(1, "月", m_lowerPanel);
  m_lowerPanel->Place(month, CaptionRect(month, 16, 279, 12), Anchor::LeftBottom);
  std::array<QLabel*, kResourceCount> entryCaptions{};
  for (const Caption& caption : kEntryCaptions) {
    QLabel* label = MakeLabel(caption.label, caption.text, m_lowerPanel);
    m_lowerPanel->Place(label, CaptionRect(label, caption.left, 280, caption.width), Anchor::LeftBottom);
    entryCaptions[static_cast<std::size_t>(caption.label - 2)] = label;
  }

  m_monthBox = Named(new MonthBox(m_lowerPanel), QStringLiteral("ComboBox1"));
  for (int month = 1; month <= 12; ++month) m_monthBox->addItem(QString::number(month));
  m_monthBox->setCurrentIndex(0);
  m_monthBox->setMaxVisibleItems(8);
  auto* listStyle = new DropDownListStyle;
  listStyle->setParent(m_monthBox);
  m_monthBox->setStyle(listStyle);
  m_monthBox->setItemDelegate(new MonthItemDelegate(m_monthBox));
  PaintCream(m_monthBox);
  m_lowerPanel->Place(m_monthBox, {12, 293, 53, 22}, Anchor::LeftBottom);
  month->setBuddy(m_monthBox);
  m_monthBox->setAccessibleName(month->text());

  for (int k = 0; k < kResourceCount; ++k) {
    auto* spin = Named(new SpinEdit(m_lowerPanel), Numbered("SpinEdit", k + 1));
    PaintCream(spin);
    m_lowerPanel->Place(spin, {72 + 80 * k, 294, 73, 21}, Anchor::LeftBottom);
    QLabel* caption = entryCaptions[static_cast<std::size_t>(k)];
    caption->setBuddy(spin);
    spin->setAccessibleName(caption->text());
    m_quantityFields[static_cast<std::size_t>(k)] = spin;
  }

  m_registerButton = Named(new QPushButton(QStringLiteral("登録"), m_lowerPanel), QStringLiteral("Button1"));
  // Enter or Space presses the button while it has the focus; it is never
  // the default button of the window.
  m_registerButton->setAutoDefault(true);
  m_registerButton->setDefault(false);
  m_lowerPanel->Place(m_registerButton, {712, 283, 57, 32}, Anchor::LeftBottom);

  m_banner = Named(new BannerView(m_lowerPanel), QStringLiteral("WebBrowser1"));
  m_banner->setAccessibleName(QStringLiteral("バナー"));
  m_lowerPanel->Place(m_banner, {1, 320, 780, 73}, Anchor::AlignBottom);
}

void MainWindow::SetTabOrder() {
  QWidget* previous = m_monthBox;
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (SpinEdit* spin : m_quantityFields) chain(spin);
  chain(m_registerButton);
  chain(m_banner);
  chain(m_ledgerGrid);
  chain(m_pages);
}

}  // namespace nuvrel
