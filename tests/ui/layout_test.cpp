// The window's controls, their places, and how they follow resizes and the
// splitter.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "ui/widgets/anchored_panel.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

// One expected row of the placement table. Coordinates count from the parent widget, as
// QWidget::geometry() gives them, so moving a control to another parent changes its numbers even
// where it looks the same on screen.
struct Placed {
  const char* name;
  int left, top, width, height;
  const char* text;  // caption, or nullptr
};

// Positions within the parent at the design size of the window.
const Placed kPlaces[] = {
    {"StringGrid1", 0, 0, 779, 274, nullptr},
    {"Label1", 16, 279, 12, 12, "月"},
    {"Label2", 73, 280, 56, 12, "電力（kwh）"},
    {"Label9", 632, 280, 73, 12, "ゴミ袋（45L袋）"},
    {"ComboBox1", 12, 293, 53, 22, nullptr},
    {"SpinEdit1", 72, 294, 73, 21, nullptr},
    {"SpinEdit8", 632, 294, 73, 21, nullptr},
    {"Button1", 712, 283, 57, 32, "登録"},
    {"WebBrowser1", 1, 320, 780, 73, nullptr},
    {"GroupBox1", 8, 0, 233, 207, "C係数設定"},
    {"GroupBox2", 272, 0, 385, 207, "金額"},
    {"Button2", 672, 16, 97, 25, "データ初期化"},
    {"Label11", 17, 19, 56, 12, "電力（kwh）"},
    {"Label18", 16, 189, 61, 12, "ゴミ（45L袋）"},
    {"Edit1", 96, 16, 121, 20, nullptr},
    {"Edit8", 96, 184, 121, 20, nullptr},
    {"Label10", 17, 19, 56, 12, "電力（kwh）"},
    {"Label25", 16, 184, 48, 12, "単位は円"},
    {"Label26", 256, 112, 72, 12, "基本料金／月"},
    {"Edit9", 96, 16, 121, 20, nullptr},
    {"Edit15", 96, 160, 121, 20, nullptr},
    {"Edit16", 232, 16, 129, 20, nullptr},
    {"Edit19", 232, 88, 129, 20, nullptr},
};

// Gives an empty string for a widget that is no label, button or group box, so a table row that
// names a text for another kind of widget fails its comparison.
QString Caption(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  return {};
}

class Layout : public WindowTest {
 protected:
  void SetUp() override {
    Start();
    m_form->show();
  }
  // Gives nullptr when no widget has the name, which tests use to show that a page isn't built
  // yet. Check the result before dereferencing it in a new test.
  QWidget* Find(const char* name) { return m_form->findChild<QWidget*>(QString::fromLatin1(name)); }
  // The settings page is built when its tab is first opened.
  void OpenSettings() {
    // Opening the tab builds the page; going back to index 0 leaves the first page showing. The
    // settings controls can still be found after that, because leaving the tab doesn't take them
    // down.
    Pages()->setCurrentWidget(Find("TabSheet3"));
    Pages()->setCurrentIndex(0);
  }
  // The distance of a control's top from the bottom of the lower panel.
  int FromBottom(const char* name) { return Child<QWidget>("Panel1")->height() - Find(name)->y(); }
};

TEST_F(Layout, ControlsStandAtTheirPlacesWithTheirCaptions) {
  OpenSettings();
  for (const Placed& p : kPlaces) {
    QWidget* widget = Find(p.name);
    ASSERT_NE(widget, nullptr) << p.name;
    // A missing control ends the test above, since its pointer is used here; a wrong place only
    // reports and lets the remaining rows run. Labels get a lower bound for their width, the other
    // controls must match exactly.
    if (qobject_cast<QLabel*>(widget)) {
      // captions stand at their place and grow to fit their text
      EXPECT_EQ(widget->pos(), QPoint(p.left, p.top)) << p.name;
      EXPECT_GE(widget->width(), p.width) << p.name;
      EXPECT_EQ(widget->height(), p.height) << p.name;
    } else {
      EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name;
    }
    if (p.text) {
      EXPECT_EQ(Caption(widget), QString::fromUtf8(p.text)) << p.name;
    }
  }
  // The two panels and the bar between them fill the height: 238 above, 4 for the bar, so the
  // lower panel starts at 242 and its 394 end at 636.
  EXPECT_EQ(Child<QWidget>("Panel1")->geometry(), QRect(0, 242, 782, 394));
  EXPECT_EQ(Child<QWidget>("Panel2")->geometry(), QRect(0, 0, 782, 238));
  // The title says which year the ledger holds.
  EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Nuvrel - %1年").arg(m_form->LedgerYear()));
}

TEST_F(Layout, EveryNamedControlExists) {
  const std::pair<const char*, int> families[] = {{"Label", 26}, {"Edit", 19}, {"SpinEdit", 8},
                                                  {"TabSheet", 6}, {"Chart", 4}, {"GroupBox", 2},
                                                  {"Button", 2},  {"Panel", 2}};
  // A start builds no page it does not show.
  EXPECT_EQ(Find("Edit1"), nullptr);
  // Both absences have to be checked before OpenSettings(), which creates these controls.
  EXPECT_EQ(Find("Button2"), nullptr);
  OpenSettings();
  // Names are the kind plus a number counted from 1, so {"Edit", 19} looks for Edit1 to Edit19. A
  // gap in the numbering fails as well as a short family.
  for (const auto& [kind, count] : families) {
    for (int n = 1; n <= count; ++n) {
      const QString name = QString::fromLatin1(kind) + QString::number(n);
      EXPECT_NE(m_form->findChild<QWidget*>(name), nullptr) << name.toStdString();
    }
  }
  for (const char* name : {"Splitter1", "PageControl1", "ComboBox1", "StringGrid1", "WebBrowser1"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
}

TEST_F(Layout, TabsInTheirOrderWithTheChartsFirst) {
  // The comparison of years stands before the settings, which stay last.
  const char* captions[] = {"C/CO2排出量", "種類別排出量", "金額", "種類別金額", "比較", "目安", "設定"};
  // Parallel to the captions, position by position. The numbers in the names don't follow the tab
  // order: TabSheet3 is the settings page and comes last.
  const char* sheets[] = {"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet3"};
  ASSERT_EQ(Pages()->count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Pages()->tabText(i), QString::fromUtf8(captions[i]));
    EXPECT_EQ(Pages()->widget(i)->objectName(), sheets[i]);
  }
  EXPECT_EQ(Pages()->currentIndex(), 0);
  QStringList months;
  for (int i = 0; i < Months()->count(); ++i) months << Months()->itemText(i);
  EXPECT_EQ(months.join(','), "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_FALSE(Months()->isEditable());
  EXPECT_EQ(Months()->maxVisibleItems(), 8);
  // The popup is opened first so that its list is laid out when the height of a row is measured.
  Months()->showPopup();
  EXPECT_EQ(Months()->view()->visualRect(Months()->model()->index(0, 0)).height(), 16);
  Months()->hidePopup();
}

TEST_F(Layout, TabKeyWalksTheControlsInOrder) {
  QStringList expected = {"ComboBox1"};
  for (int n = 1; n <= 8; ++n) expected << QStringLiteral("SpinEdit%1").arg(n);
  expected << "Button1" << "WebBrowser1" << "StringGrid1" << "PageControl1";
  for (int n = 1; n <= 19; ++n) expected << QStringLiteral("Edit%1").arg(n);
  expected << "Button2" << "HouseholdButton";
  // The chain can hold the Edit fields and Button2 only once the settings page is built.
  OpenSettings();
  QStringList chain;
  QWidget* widget = Months();
  // The focus chain is a ring, so a control missing from it would keep this loop running forever;
  // the guard ends it after 2000 widgets and the short list then fails the comparison. Widgets not
  // in the expected list are skipped, and each name counts where it is first met.
  for (int guard = 0; guard < 2000 && chain.size() < expected.size(); ++guard) {
    if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
      chain << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(chain, expected);
}

TEST_F(Layout, FirstShowFocusesTheMonthBox) {
  m_form->show();
  m_form->activateWindow();
  // No widget has the application's focus until a window is active, so the check below has to wait
  // for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
  EXPECT_EQ(QApplication::focusWidget(), Months());
}

TEST_F(Layout, HeightChangesGoToTheTabArea) {
  const int button = FromBottom("Button1");
  for (int height : {900, 750, m_form->minimumHeight()}) {
    m_form->resize(782, height);
    EXPECT_EQ(Child<QWidget>("Panel1")->height(), 394) << height;
    // 398 is the lower panel's 394 plus the bar's 4. What the menu bar and these leave goes to the
    // upper panel: at a height of 900 that is 502 less the menu bar.
    EXPECT_EQ(Child<QWidget>("Panel2")->height(), height - Child<QWidget>("MenuBar")->height() - 398) << height;
    EXPECT_EQ(FromBottom("Button1"), button) << height;
  }
}

// The window's width stops at 790 outside; it narrows and shortens no
// further than keeps every control of the ledger's panel and the settings
// page whole inside it.
TEST_F(Layout, TheWindowKeepsEveryControlWhole) {
  m_form->resize(1000, 2000);
  EXPECT_EQ(m_form->Geometry().width, 790);
  m_form->show();
  // Too narrow, too short, then both: each request must be held at the window's minimum size, not
  // taken as asked.
  for (const QSize asked : {QSize(400, 636), QSize(782, 300), QSize(100, 100)}) {
    m_form->resize(asked);
    EXPECT_EQ(m_form->Geometry().width, 790);
    // The settings page must be the current one, or its controls would count as hidden and be
    // skipped below.
    Child<QTabWidget>("PageControl1")->setCurrentWidget(Find("TabSheet3"));
    const QRect window = m_form->rect();
    for (const char* panel : {"Panel1", "TabSheet3"}) {
      for (QWidget* control : Find(panel)->findChildren<QWidget*>()) {
        // Hidden controls have no place to check, and child widgets that are windows of their own,
        // such as popups, aren't bound to lie inside this one.
        if (!control->isVisibleTo(m_form.get()) || control->isWindow()) continue;
        const QRect placed(control->mapTo(m_form.get(), QPoint()), control->size());
        EXPECT_TRUE(window.contains(placed)) << control->objectName().toStdString() << " at " << asked.width() << "x"
                                             << asked.height();
      }
    }
  }
  EXPECT_EQ(Find("Button1")->geometry(), QRect(712, 283, 57, 32));
  EXPECT_EQ(Find("StringGrid1")->width(), 779);
}

// On a screen smaller than the window's controls need, the window may be
// smaller (it fits the screen) and the controls scroll into view instead of
// being cut off.
TEST_F(Layout, OnASmallScreenTheControlsScrollIntoView) {
  m_form->show();
  // Replaces the minimum the window set for itself, which would otherwise refuse 600 by 450.
  m_form->setMinimumSize(600, 450);
  m_form->resize(600, 450);
  auto* scroll = Child<QScrollArea>("WindowScroll");
  for (const char* name : {"Button1", "SpinEdit8", "Label9", "ComboBox1"}) {
    QWidget* control = Find(name);
    scroll->ensureWidgetVisible(control, 0, 0);
    // Mapped to the viewport, the position includes the current scroll offset, so it has to be
    // read after scrolling. With margins of 0 the control must come wholly into view by itself.
    const QRect placed(control->mapTo(scroll->viewport(), QPoint()), control->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(placed))
        << name << " " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height() << " in "
        << scroll->viewport()->width() << "x" << scroll->viewport()->height();
  }
  EXPECT_EQ(Find("Button1")->geometry(), QRect(712, 283, 57, 32)) << "nothing moves within its panel";
}

class SplitterDrag : public Layout {
 protected:
  // Drags the bar by dy pixels; Escape before release when asked.
  void Drag(int dy, bool escape = false) {
    // QSplitter numbers a handle by the widget after it; handle 0 is always hidden, so the bar
    // between the two panels is handle 1.
    QSplitterHandle* bar = Child<Splitter>("Splitter1")->handle(1);
    const QPoint start(100, 2);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
    // The move is built by hand so that it carries the left button as held down, which makes it
    // part of a drag. A move event names no button as its cause, hence NoButton beside it.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), bar->mapToGlobal(QPointF(start + QPoint(0, dy))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // Escape has to arrive between the move and the release, while the drag is still going on.
    if (escape) QTest::keyClick(bar, Qt::Key_Escape);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, dy));
  }
};

TEST_F(SplitterDrag, UpwardsGrowsTheLedgerPanel) {
  const int button = FromBottom("Button1");
  Drag(-50);
  EXPECT_EQ(Child<QWidget>("Panel1")->height(), 444);
  // The 50 pixels go to the grid, 274 to 324. The button and the banner keep their distance from
  // the bottom edge; the banner's is 394 - 320 = 74.
  EXPECT_EQ(Find("StringGrid1")->height(), 324);
  EXPECT_EQ(FromBottom("Button1"), button);
  EXPECT_EQ(FromBottom("WebBrowser1"), 74);
}

TEST_F(SplitterDrag, EscapeCancels) {
  Drag(-50, true);
  EXPECT_EQ(Child<QWidget>("Panel1")->height(), 394);
}

TEST_F(SplitterDrag, CollapsesAThinLedgerPanelAndKeepsThirtyPixelsAbove) {
  // The drags build on each other. The bar goes from 238 to 603, and 632 - 603 leaves 29.
  Drag(365);  // would leave 29 pixels below
  EXPECT_EQ(Child<QWidget>("Panel1")->height(), 0);
  EXPECT_EQ(Child<QWidget>("Panel2")->height(), 632);
  Drag(-300);  // dragging up again brings it back
  EXPECT_EQ(Child<QWidget>("Panel1")->height(), 300);
  // From 332 the bar would land at -668; it stops at 30, which leaves 632 - 30 = 602 below.
  Drag(-1000);
  EXPECT_EQ(Child<QWidget>("Panel2")->height(), 30);
  EXPECT_EQ(Child<QWidget>("Panel1")->height(), 602);
}

TEST(SplitAfterDrag, KeepsThirtyAboveAndCollapsesThirtyOrLessBelow) {
  // Pairs around the limit: a bar at 601 leaves 31 and the lower panel stays, at 602 it leaves 30
  // and collapses. A bar past the end (700) collapses it too. With a total of 20 there is no room
  // for thirty above, so the upper panel takes all 20.
  const struct {
    int total, barTop;
    PanelHeights expected;
  } cases[] = {
      {632, 238, {238, 394}}, {632, 0, {30, 602}},  {632, 601, {601, 31}}, {632, 602, {632, 0}},
      {632, 600, {600, 32}},  {632, 700, {632, 0}}, {20, 5, {20, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitAfterDrag(c.total, c.barTop), c.expected) << c.total << " " << c.barTop;
  }
}

// The parent grows by 50. LeftTop ignores that, LeftBottom moves down from 283 to 333, and
// LeftTopBottom stretches from 274 to 324. In a parent 100 high the stretched height would be 274
// - 294 = -20, and it stops at 0. AlignBottom also follows the width and keeps 1 pixel free at
// each side: 500 - 2 = 498.
TEST(AnchoredGeometry, FollowsTheBottomEdgeByAnchor) {
  const QSize design(782, 394);
  const QSize taller(782, 444);
  const QRect r(712, 283, 57, 32);
  EXPECT_EQ(AnchoredGeometry(r, Anchor::LeftTop, design, taller, 1), r);
  EXPECT_EQ(AnchoredGeometry(r, Anchor::LeftBottom, design, taller, 1), QRect(712, 333, 57, 32));
  EXPECT_EQ(AnchoredGeometry({0, 0, 779, 274}, Anchor::LeftTopBottom, design, taller, 1), QRect(0, 0, 779, 324));
  EXPECT_EQ(AnchoredGeometry({0, 0, 779, 274}, Anchor::LeftTopBottom, design, {782, 100}, 1), QRect(0, 0, 779, 0));
  EXPECT_EQ(AnchoredGeometry({1, 320, 780, 73}, Anchor::AlignBottom, design, {500, 444}, 1), QRect(1, 370, 498, 73));
}

TEST(BannerAddress, PointsAtTheBannerPage) {
  // The argument is the host alone; the function adds the scheme and the page's path. Names under
  // .invalid are reserved and never resolve.
  EXPECT_EQ(BannerAddress(QStringLiteral("nuvrel.invalid")).toString(), "https://nuvrel.invalid/ban/index.html");
}

}  // namespace
}  // namespace nuvrel
