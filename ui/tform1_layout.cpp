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
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "ui/anchored_panel.h"
#include "ui/banner_view.h"
#include "ui/chart/chart_view.h"
#include "ui/fonts.h"
#include "ui/ledger_model.h"
#include "ui/month_box.h"
#include "ui/spin_edit.h"
#include "ui/splitter.h"
#include "ui/string_grid.h"
#include "ui/tform1.h"

namespace nuvrel {
namespace {

const QColor kCream(255, 251, 240);
constexpr QSize kClientSize(782, 636);
constexpr QSize kPanel1Size(782, 394);

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

QString Numbered(const char* kind, int number) { return QString::fromLatin1(kind) + QString::number(number); }

void PaintCream(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, kCream);
  palette.setColor(QPalette::Button, kCream);
  widget->setPalette(palette);
}

QLabel* MakeLabel(int number, const char* caption, QWidget* parent) {
  auto* label = Named(new QLabel(QString::fromUtf8(caption), parent), Numbered("Label", number));
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// Captions size themselves to their text: the stand-in fonts run a little
// wider than the ones the sizes were drawn for, and a cut caption helps
// nobody.
QRect CaptionRect(const QLabel* label, int left, int top, int width) {
  return {left, top, std::max(width, label->sizeHint().width()), 12};
}

// Widens every caption label of a page to its text, once, when the page is
// first shown.
class WidenCaptionsOnShow : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      for (QLabel* label : static_cast<QWidget*>(watched)->findChildren<QLabel*>()) {
        const QRect rect = label->geometry();
        label->setGeometry(CaptionRect(label, rect.left(), rect.top(), rect.width()));
      }
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Captions above the eight quantity fields, in resource order.
struct Caption {
  int label;
  int left;
  int width;
  const char* text;
};
constexpr Caption kEntryCaptions[] = {
    {2, 73, 56, "電力（kwh）"}, {3, 152, 59, "上水道(m3)"}, {4, 232, 69, "都市ガス(m3)"},
    {5, 312, 58, "LPガス(m3)"}, {6, 392, 54, "ガソリン(L)"}, {7, 472, 38, "軽油(L)"},
    {8, 552, 38, "灯油(L)"},     {9, 632, 73, "ゴミ袋（45L袋）"},
};

// Rows of the two rate groups: caption label number, its left, top, width,
// text; the edit fields stand at 16 + 24 (row - 1).
struct RateRow {
  int label;
  int left;
  int top;
  int width;
  const char* text;
};
constexpr RateRow kCarbonRows[] = {
    {11, 17, 19, 56, "電力（kwh）"}, {12, 16, 43, 59, "上水道(m3)"}, {13, 16, 67, 69, "都市ガス(m3)"},
    {14, 16, 93, 58, "LPガス(m3)"},  {15, 16, 117, 54, "ガソリン(L)"}, {16, 16, 141, 38, "軽油(L)"},
    {17, 16, 165, 38, "灯油(L)"},     {18, 16, 189, 61, "ゴミ（45L袋）"},
};
constexpr RateRow kPriceRows[] = {
    {10, 17, 19, 56, "電力（kwh）"}, {19, 16, 43, 59, "上水道(m3)"}, {20, 16, 67, 69, "都市ガス(m3)"},
    {21, 16, 93, 58, "LPガス(m3)"},  {22, 16, 117, 54, "ガソリン(L)"}, {23, 16, 141, 38, "軽油(L)"},
    {24, 16, 165, 38, "灯油(L)"},     {25, 16, 184, 48, "単位は円"},
};

constexpr int EditTop(int row) { return 16 + 24 * (row - 1); }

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

void TForm1::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Nuvrel"));
  QFont windowFont = font();
  windowFont.setFamilies(InstalledFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}));
  windowFont.setPixelSize(12);
  setFont(windowFont);
  // The window's own popups (the month list, the messages) are windows of
  // their own and would otherwise load a second family for a few words.
  QApplication::setFont(windowFont);
  setMaximumWidth(kMaximumWidth - kFrameWidth);
  resize(kClientSize);

  Splitter1 = Named(new Splitter(this), QStringLiteral("Splitter1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Splitter1);

  BuildPanel2();
  BuildPanel1();
  Splitter1->addWidget(Panel2);
  Splitter1->addWidget(Panel1);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setCollapsible(0, false);
  // The splitter's own rules decide the heights, not the tab area's
  // contents (a minimum of 0 would mean "use the contents' hint").
  Panel2->setMinimumHeight(1);
  Splitter1->resize(kClientSize);
  Splitter1->SetBottomHeight(kPanel1Size.height());

  SetTabOrder();
  ComboBox1->setFocus();
}

void TForm1::BuildPanel2() {
  Panel2 = Named(new QFrame, QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(1);
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(1, 1, 1, 1);
  PageControl1 = Named(new QTabWidget(Panel2), QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);

  // Pages in creation order; the settings page is the third created but
  // shown last.
  for (int number = 1; number <= 5; ++number) {
    TabSheets[static_cast<std::size_t>(number - 1)] = Named(new QWidget, Numbered("TabSheet", number));
  }
  const struct {
    int sheet;
    int chart;
    const char* caption;
  } pages[] = {{1, 1, "C/CO2排出量"}, {2, 2, "種類別排出量"}, {4, 3, "金額"}, {5, 4, "種類別金額"}, {3, 0, "設定"}};
  for (const auto& page : pages) {
    QWidget* sheet = TabSheets[static_cast<std::size_t>(page.sheet - 1)];
    if (page.chart > 0) {
      auto* chart = Named(new ChartView(sheet), Numbered("Chart", page.chart));
      auto* fill = new QVBoxLayout(sheet);
      fill->setContentsMargins(0, 0, 0, 0);
      fill->addWidget(chart);
      Charts[static_cast<std::size_t>(page.chart - 1)] = chart;
    } else {
      BuildSettingsPage(sheet);
    }
    PageControl1->addTab(sheet, QString::fromUtf8(page.caption));
  }
  PageControl1->setCurrentIndex(0);

  const LedgerSeries series = SetUpLedgerCharts(Charts);
  Series1 = series.carbonPerMonth;
  Series2 = series.co2PerMonth;
  Series3 = series.co2PerResource;
  BarSeries1 = series.moneyPerMonth;
  PieSeries1 = series.moneyPerResource;
  for (ChartView* chart : Charts) chart->setAccessibleName(chart->Settings().title);
}

void TForm1::BuildSettingsPage(QWidget* page) {
  GroupBox1 = Named(new QGroupBox(QStringLiteral("C係数設定"), page), QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 0, 233, 207);
  GroupBox2 = Named(new QGroupBox(QStringLiteral("金額"), page), QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(272, 0, 385, 207);

  // A screen reader says what a field holds: its group, its row and, for
  // the prices, which of the two columns.
  auto makeEdit = [this](int number, QWidget* box, int left, int top, int width, const QString& name) {
    auto* edit = Named(new QLineEdit(box), Numbered("Edit", number));
    edit->setGeometry(left, top, width, 20);
    edit->setAccessibleName(name);
    Edits[static_cast<std::size_t>(number - 1)] = edit;
  };
  for (int row = 1; row <= 8; ++row) {
    const RateRow& carbon = kCarbonRows[row - 1];
    QLabel* carbonLabel = MakeLabel(carbon.label, carbon.text, GroupBox1);
    carbonLabel->setGeometry(carbon.left, carbon.top, carbon.width, 12);
    const QString resource = QString::fromUtf8(carbon.text);
    makeEdit(row, GroupBox1, 96, EditTop(row), 121, QStringLiteral("C係数 ") + resource);
    carbonLabel->setBuddy(Edits[static_cast<std::size_t>(row - 1)]);

    const RateRow& price = kPriceRows[row - 1];
    QLabel* priceLabel = MakeLabel(price.label, price.text, GroupBox2);
    priceLabel->setGeometry(price.left, price.top, price.width, 12);
    if (row <= 7) makeEdit(8 + row, GroupBox2, 96, EditTop(row), 121, QStringLiteral("単価 ") + resource);
    if (row <= 4) makeEdit(15 + row, GroupBox2, 232, EditTop(row), 129, QStringLiteral("基本料金／月 ") + resource);
  }
  QLabel* baseLabel = MakeLabel(26, "基本料金／月", GroupBox2);
  baseLabel->setGeometry(256, 112, 72, 12);
  // Measuring the captions of a page nobody sees yet would only delay the
  // first paint: they are widened to their text when the page is first shown.
  page->installEventFilter(new WidenCaptionsOnShow(page));

  Button2 = Named(new QPushButton(QStringLiteral("データ初期化"), page), QStringLiteral("Button2"));
  Button2->setGeometry(672, 16, 97, 25);
}

void TForm1::BuildPanel1() {
  Panel1 = Named(new AnchoredPanel(kPanel1Size), QStringLiteral("Panel1"));

  StringGrid1 = Named(new StringGrid(m_table, Panel1), QStringLiteral("StringGrid1"));
  PaintCream(StringGrid1);
  StringGrid1->setCurrentIndex(StringGrid1->Model()->index(0, 0));  // table row 1
  StringGrid1->setAccessibleName(QStringLiteral("月別の記録"));
  Panel1->Place(StringGrid1, {0, 0, 779, 274}, Anchor::LeftTopBottom);

  QLabel* month = MakeLabel(1, "月", Panel1);
  Panel1->Place(month, CaptionRect(month, 16, 279, 12), Anchor::LeftBottom);
  std::array<QLabel*, kResourceCount> entryCaptions{};
  for (const Caption& caption : kEntryCaptions) {
    QLabel* label = MakeLabel(caption.label, caption.text, Panel1);
    Panel1->Place(label, CaptionRect(label, caption.left, 280, caption.width), Anchor::LeftBottom);
    entryCaptions[static_cast<std::size_t>(caption.label - 2)] = label;
  }

  ComboBox1 = Named(new MonthBox(Panel1), QStringLiteral("ComboBox1"));
  for (int month = 1; month <= 12; ++month) ComboBox1->addItem(QString::number(month));
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setMaxVisibleItems(8);
  auto* listStyle = new DropDownListStyle;
  listStyle->setParent(ComboBox1);
  ComboBox1->setStyle(listStyle);
  ComboBox1->setItemDelegate(new MonthItemDelegate(ComboBox1));
  PaintCream(ComboBox1);
  Panel1->Place(ComboBox1, {12, 293, 53, 22}, Anchor::LeftBottom);
  month->setBuddy(ComboBox1);
  ComboBox1->setAccessibleName(month->text());

  for (int k = 0; k < kResourceCount; ++k) {
    auto* spin = Named(new SpinEdit(Panel1), Numbered("SpinEdit", k + 1));
    PaintCream(spin);
    Panel1->Place(spin, {72 + 80 * k, 294, 73, 21}, Anchor::LeftBottom);
    QLabel* caption = entryCaptions[static_cast<std::size_t>(k)];
    caption->setBuddy(spin);
    spin->setAccessibleName(caption->text());
    SpinEdits[static_cast<std::size_t>(k)] = spin;
  }

  Button1 = Named(new QPushButton(QStringLiteral("登録"), Panel1), QStringLiteral("Button1"));
  // Enter or Space presses the button while it has the focus; it is never
  // the default button of the window.
  Button1->setAutoDefault(true);
  Button1->setDefault(false);
  Panel1->Place(Button1, {712, 283, 57, 32}, Anchor::LeftBottom);

  WebBrowser1 = Named(new BannerView(Panel1), QStringLiteral("WebBrowser1"));
  WebBrowser1->setAccessibleName(QStringLiteral("バナー"));
  Panel1->Place(WebBrowser1, {1, 320, 780, 73}, Anchor::AlignBottom);
}

void TForm1::SetTabOrder() {
  QWidget* previous = ComboBox1;
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (SpinEdit* spin : SpinEdits) chain(spin);
  chain(Button1);
  chain(WebBrowser1);
  chain(StringGrid1);
  chain(PageControl1);
  for (QLineEdit* edit : Edits) chain(edit);
  chain(Button2);
}

}  // namespace nuvrel
