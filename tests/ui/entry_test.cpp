// Choosing a month in the month box or the grid, and typing quantities into
// the entry fields, driven with real key and mouse events.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "tests/support/test_files.h"
#include "ui/widgets/beep.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using Lines = std::vector<std::string>;

QString Loaded(int row, int column) { return QString::number(row * 100 + column); }

// A message's advice, checked for what it says and for how it is laid out:
// a sentence to a line, so that no line breaks inside a word.
void ExpectSentencePerLine(const QString& shown, const char* said) {
  QString joined = shown;
  joined.remove(QLatin1Char('\n'));
  EXPECT_EQ(joined, QString::fromUtf8(said));
  for (const QString& line : shown.split(QLatin1Char('\n'))) {
    EXPECT_TRUE(line.endsWith(QStringLiteral("。"))) << shown.toStdString();
  }
}

class Entry : public WindowTest {
 public:
  // A ledger whose quantity cells tell their row: cell (column, row) holds
  // row * 100 + column, so every field shows where it was loaded from.
  static Lines NumberedLedger() {
    Lines lines = FreshLedgerLines();
    for (int row = 1; row <= 12; ++row) {
      std::string line = "\"" + std::to_string(row) + "月\"";
      for (int column = 1; column <= 11; ++column) {
        line += ",\"" + std::to_string(column <= 8 ? row * 100 + column : 0) + "\"";
      }
      lines[static_cast<std::size_t>(row)] = line;
    }
    return lines;
  }

  MainWindow& Open(const Lines& ledger = NumberedLedger()) {
    WriteLedger(ledger);
    MainWindow& form = Start();
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // Count the handlers as the controls call them.
    Grid()->SetSelectCellHandler(
        [this, load = Grid()->CellSelectHandler()](int column, int row) {
          ++m_selectCalls;
          load(column, row);
        });
    QObject::connect(Months(), &QComboBox::activated, [this] { ++m_changeCalls; });
    SetBeepHook([this] { ++m_beeps; });
    return form;
  }

  ~Entry() override { SetBeepHook({}); }

  // The grid's cell at table position (column, row), on its viewport.
  QPoint CellPoint(int column, int row) const {
    StringGrid* grid = Grid();
    return grid->visualRect(grid->Model()->index(row - 1, column - 1)).center();
  }
  void ClickCell(int column, int row) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellPoint(column, row));
  }
  void GridKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Grid()->setFocus();
    QTest::keyClick(Grid(), key, modifiers);
  }
  void MonthKeys(const QString& keys) {
    Months()->setFocus();
    QTest::keyClicks(Months(), keys);
  }
  void MonthKey(Qt::Key key) {
    Months()->setFocus();
    QTest::keyClick(Months(), key);
  }
  void Register() { QTest::mouseClick(RegisterButton(), Qt::LeftButton); }
  // The same, answering "登録する" where the figures are far from the
  // ledger's own (a January of 7 kWh among months of 201 to 1201): for the
  // cases about what a field reads, not about that question.
  void RegisterAnyway() {
    AnswerDialogs([this] { Register(); },
                  [](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    if (box == nullptr || box->objectName() != QStringLiteral("UnusualQuantityQuestion")) {
                      ADD_FAILURE() << "an unexpected question";
                      modal->close();
                      return;
                    }
                    PressButton(box, QStringLiteral("登録する"));
                  });
  }

  QString Fields() const {
    QStringList texts;
    for (SpinEdit* spin : QuantityFields()) texts << spin->text();
    return texts.join(',');
  }
  // The eight fields loaded from rows: the first `split` from `row`, the
  // rest from `otherRow`.
  static QString FieldsOf(int row, int split = 8, int otherRow = 0) {
    QStringList texts;
    for (int column = 1; column <= 8; ++column) texts << Loaded(column <= split ? row : otherRow, column);
    return texts.join(',');
  }

  int m_selectCalls = 0;
  int m_changeCalls = 0;
  int m_beeps = 0;
};

// ---------------------------------------------------------------------------
// The month box and the grid keep each other in step.

class Handshake;

struct HandshakeCase {
  const char* name;
  std::function<void(Handshake&)> act;
  int currentRow;
  const char* month;
  int fieldsRow;
  int changeCalls;
  int selectCalls;
};

class Handshake : public Entry, public ::testing::WithParamInterface<HandshakeCase> {
 public:
  SpinEdit* Quantity(std::size_t index) const { return QuantityFields()[index]; }
  using Entry::AnswerQuestionWithButton;
};

const HandshakeCase kHandshakeCases[] = {
    {"TypingThreeInTheMonthBox", [](Handshake& t) { t.MonthKeys("3"); }, 3, "3", 3, 1, 1},
    {"TypingOneTwoQuicklyGivesTwelve", [](Handshake& t) { t.MonthKeys("12"); }, 12, "12", 12, 1, 1},
    {"ArrowDownInTheMonthBox", [](Handshake& t) { t.MonthKey(Qt::Key_Down); }, 2, "2", 2, 1, 1},
    {"ArrowRightInTheMonthBox", [](Handshake& t) { t.MonthKey(Qt::Key_Right); }, 2, "2", 2, 1, 1},
    {"ArrowUpOnJanuaryChangesNothing", [](Handshake& t) { t.MonthKey(Qt::Key_Up); }, 1, "1", 1, 0, 0},
    {"ClickingRowSevenSetsTheMonthBoxWithoutItsHandler", [](Handshake& t) { t.ClickCell(4, 7); }, 7, "7", 7, 0, 1},
    {"ClickingATotalsRowLoadsNothing", [](Handshake& t) { t.ClickCell(2, 14); }, 14, "1", 1, 0, 1},
    {"ClickingTheCurrentRowReloadsItsQuantities",
     [](Handshake& t) {
       t.Quantity(0)->SetValue(5);
       t.ClickCell(1, 1);
     },
     1, "1", 1, 0, 1},
    // Typing not registered is dropped only when the household says so.
    {"ChoosingAnotherMonthDiscardsEditsWhenTold",
     [](Handshake& t) {
       t.Quantity(0)->SetValue(5);
       t.AnswerQuestionWithButton(QStringLiteral("入力を捨てる"));
       t.MonthKeys("6");
     },
     6, "6", 6, 1, 1},
    {"ArrowDownInTheGrid", [](Handshake& t) { t.GridKey(Qt::Key_Down); }, 2, "2", 2, 0, 1},
    {"ArrowRightInTheGridMovesDownToo", [](Handshake& t) { t.GridKey(Qt::Key_Right); }, 2, "2", 2, 0, 1},
    {"ArrowUpOnTheFirstRowRunsNoHandler", [](Handshake& t) { t.GridKey(Qt::Key_Up); }, 1, "1", 1, 0, 0},
    {"EndGoesToTheLastTotalsRow", [](Handshake& t) { t.GridKey(Qt::Key_End); }, 16, "1", 1, 0, 1},
    {"CtrlEndAsEnd", [](Handshake& t) { t.GridKey(Qt::Key_End, Qt::ControlModifier); }, 16, "1", 1, 0, 1},
    {"HomeFromTheMiddle",
     [](Handshake& t) {
       t.ClickCell(1, 9);
       t.GridKey(Qt::Key_Home);
     },
     1, "1", 1, 0, 2},
    {"CtrlHomeAsHome",
     [](Handshake& t) {
       t.ClickCell(1, 9);
       t.GridKey(Qt::Key_Home, Qt::ControlModifier);
     },
     1, "1", 1, 0, 2},
    {"PageUpStopsAtTheFirstRow",
     [](Handshake& t) {
       t.ClickCell(1, 3);
       t.GridKey(Qt::Key_PageUp);
     },
     1, "1", 1, 0, 2},
    {"BackspaceInTheMonthBoxReturnsFromATotalsRow",
     [](Handshake& t) {
       t.MonthKeys("4");
       t.ClickCell(1, 15);
       t.Quantity(2)->SetValue(5);
       t.MonthKey(Qt::Key_Backspace);
     },
     4, "4", 4, 2, 3},
    {"BackspaceOnTheCurrentMonthReloadsIt",
     [](Handshake& t) {
       t.Quantity(7)->SetValue(5);
       t.MonthKey(Qt::Key_Backspace);
     },
     1, "1", 1, 1, 0},
};

TEST_P(Handshake, MonthBoxGridAndFieldsAgree) {
  const HandshakeCase& c = GetParam();
  Open();
  c.act(*this);
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Grid()->CurrentRow(), c.currentRow);
  EXPECT_TRUE(Grid()->selectionModel()->isRowSelected(c.currentRow - 1, {}));
  EXPECT_EQ(Grid()->selectionModel()->selectedIndexes().size(), 11) << "one whole row";
  EXPECT_EQ(Months()->currentText(), c.month);
  EXPECT_EQ(Fields(), FieldsOf(c.fieldsRow));
  EXPECT_EQ(m_changeCalls, c.changeCalls);
  EXPECT_EQ(m_selectCalls, c.selectCalls);
}

INSTANTIATE_TEST_SUITE_P(Cases, Handshake, ::testing::ValuesIn(kHandshakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Entry, DraggingAcrossRowsSelectsEachRowInTurn) {
  Open();
  std::vector<int> rows;
  Grid()->SetSelectCellHandler([&rows, load = Grid()->CellSelectHandler()](int column, int row) {
    rows.push_back(row);
    load(column, row);
  });
  QWidget* viewport = Grid()->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, CellPoint(3, 2));
  // One jump of three rows still passes over each of them.
  const QPoint to = CellPoint(3, 5);
  QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Grid()->CurrentRow(), 5);
  EXPECT_EQ(Months()->currentText(), "5");
  EXPECT_EQ(Fields(), FieldsOf(5));
}

TEST_F(Entry, PageDownMovesOneVisiblePageAndScrollsToIt) {
  Open();
  Child<Splitter>("Splitter1")->SetBottomHeight(244);  // a shorter grid: 7 or 8 rows show
  const int page = Grid()->viewport()->height() / StringGrid::kRowHeight;
  ASSERT_LT(1 + 2 * page, 16);
  GridKey(Qt::Key_PageDown);
  GridKey(Qt::Key_PageDown);
  EXPECT_EQ(Grid()->CurrentRow(), 1 + 2 * page);
  EXPECT_EQ(m_selectCalls, 2);
  const QRect shown = Grid()->visualRect(Grid()->currentIndex());
  EXPECT_TRUE(Grid()->viewport()->rect().contains(shown)) << "the new row is in view";
}

TEST_F(Entry, TypingAfterAPauseStartsTheMonthAfresh) {
  Open();
  MonthKeys("1");
  QTest::qWait(MonthBox::kTypingPause + 100);
  MonthKeys("2");
  EXPECT_EQ(Months()->currentText(), "2");
  EXPECT_EQ(Grid()->CurrentRow(), 2);
}

TEST_F(Entry, TabLeavesTheGrid) {
  Open();
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Pages()->findChild<QTabBar*>());
  EXPECT_EQ(Grid()->CurrentRow(), 1);
}

TEST_F(Entry, TypingInTheGridSelectsNothing) {
  Open();
  GridKey(Qt::Key_5);
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  EXPECT_EQ(m_selectCalls, 0);
}

// Select All in the window's grid selects every row but loads none: the
// month box, the fields and the current row stay, and copying then takes
// the whole ledger.
TEST_F(Entry, SelectAllInTheGridLoadsNothing) {
  Open();
  ClickCell(3, 5);
  QuantityFields()[0]->SetValue(7);  // typed, not registered: must survive
  m_selectCalls = 0;
  GridKey(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(m_selectCalls, 0);
  EXPECT_EQ(m_changeCalls, 0);
  EXPECT_EQ(Months()->currentText(), "5");
  EXPECT_EQ(Fields(), "7," + FieldsOf(5).section(',', 1));
  EXPECT_EQ(Grid()->CurrentRow(), 5);
  EXPECT_EQ(Grid()->selectionModel()->selectedRows().size(), 16);

  GridKey(Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  ASSERT_EQ(lines.size(), 17);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\t電力(kwh)\t上水道(m3)\t"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral("5月\t501\t502\t503\t"))) << lines[5].toStdString();
  EXPECT_TRUE(lines[16].startsWith(QStringLiteral("金額\t"))) << lines[16].toStdString();
}

// A quantity cell of row 5 that is a number but no quantity of its field
// (city gas takes two decimals, not three): the registration reads it, the
// loading of the fields stops at it.
Lines LedgerWithBadMay() {
  Lines lines = Entry::NumberedLedger();
  lines[5] = R"("5月","501","502","503.125","504","505","506","507","508","0","0","0")";
  return lines;
}

TEST_F(Entry, FailingLoadFromTheGridKeepsRowAndMonth) {
  Open(LedgerWithBadMay());
  ASSERT_EQ(m_messages, 0);
  ClickCell(6, 5);
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  EXPECT_EQ(Months()->currentText(), "1");
  EXPECT_EQ(Fields(), FieldsOf(5, 2, 1)) << "fields before the bad cell are loaded";
}

TEST_F(Entry, FailingLoadFromTheMonthBoxShowsTheNewMonthOnly) {
  Open(LedgerWithBadMay());
  MonthKeys("5");
  EXPECT_EQ(m_messages, 1) << "one message, not one per handler";
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  EXPECT_EQ(Months()->currentText(), "5");
  EXPECT_EQ(Fields(), FieldsOf(5, 2, 1));

  // The registration goes by the month box and the fields as they stand.
  Register();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(Cell(3, 5), "103");
  EXPECT_EQ(Cell(1, 5), "501");
}

// ---------------------------------------------------------------------------
// The register button.

TEST_F(Entry, RegistersIntoTheMonthBoxMonthNotTheSelectedTotalsRow) {
  Open();
  MonthKeys("7");
  QuantityFields()[0]->SetValue(42);
  ClickCell(1, 14);
  ASSERT_EQ(Grid()->CurrentRow(), 14);
  Register();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(1, 7), "42");
  EXPECT_EQ(Grid()->CurrentRow(), 14);
  EXPECT_EQ(Months()->currentText(), "7");
  EXPECT_EQ(QApplication::focusWidget(), RegisterButton());
}

// Enter in a field goes on to the next; in the last field, or with Ctrl in
// any field or the month box, it registers. The button still registers
// with Enter and Space while it has the focus, and is no default button.
TEST_F(Entry, EnterInTheLastFieldOrCtrlEnterInTheRowRegisters) {
  Open();
  SpinEdit* first = QuantityFields()[0];
  first->setFocus();
  first->SetValue(142);
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1), "101") << "Enter before the last field registers nothing";
  EXPECT_EQ(QApplication::focusWidget(), QuantityFields()[1]);
  QTest::keyClick(QuantityFields()[1], Qt::Key_Enter, Qt::ControlModifier);
  EXPECT_EQ(Cell(1, 1), "142");

  SpinEdit* last = QuantityFields()[7];
  last->setFocus();
  QTest::keyClick(last, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(last, QStringLiteral("150"));
  QTest::keyClick(last, Qt::Key_Return);
  EXPECT_EQ(Cell(8, 1), "150");

  QuantityFields()[2]->SetValue(160);
  Months()->setFocus();
  QTest::keyClick(Months(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Cell(3, 1), "160");
  EXPECT_EQ(Months()->currentText(), "1");

  // What cannot be read is refused from the keyboard as from the button.
  last->setFocus();
  QTest::keyClick(last, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(last, QStringLiteral("1.5"));
  AnswerQuestionWithKeys({Qt::Key_Return});
  QTest::keyClick(last, Qt::Key_Return);
  EXPECT_TRUE(m_question.contains(QStringLiteral("「1.5」"))) << m_question.toStdString();
  EXPECT_EQ(Cell(8, 1), "150");
  EXPECT_EQ(m_form->focusWidget(), last);

  EXPECT_FALSE(RegisterButton()->isDefault());
  last->SetValue(151);
  RegisterButton()->setFocus();
  QTest::keyClick(RegisterButton(), Qt::Key_Return);
  EXPECT_EQ(Cell(8, 1), "151");
  last->SetValue(152);
  QTest::keyClick(RegisterButton(), Qt::Key_Space);
  EXPECT_EQ(Cell(8, 1), "152");
  EXPECT_EQ(m_beeps, 0);
  EXPECT_EQ(m_messages, 0);
}

// A click on a row label selects that row as a click on its cells does:
// "3月" loads March; a totals label selects its row and loads nothing.
TEST_F(Entry, AClickOnARowLabelSelectsItsRow) {
  Open();
  QHeaderView* header = Grid()->verticalHeader();
  const auto clickLabel = [&](int row) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, header->sectionViewportPosition(row - 1) + StringGrid::kRowHeight / 2));
  };
  clickLabel(3);
  EXPECT_EQ(Grid()->CurrentRow(), 3);
  EXPECT_EQ(Months()->currentText(), "3");
  EXPECT_EQ(Fields(), FieldsOf(3));
  EXPECT_EQ(m_selectCalls, 1);
  EXPECT_EQ(m_changeCalls, 0);
  clickLabel(14);
  EXPECT_EQ(Grid()->CurrentRow(), 14);
  EXPECT_EQ(Months()->currentText(), "3");
  EXPECT_EQ(Fields(), FieldsOf(3));
  EXPECT_TRUE(NoticeText().isEmpty()) << "a click is no drag";
}

// A start opens on the month to fill next: the one after the last month
// entered, January in an empty year or once December is entered.
TEST_F(Entry, AStartOpensOnTheMonthToFill) {
  const auto entered = [](std::initializer_list<int> months) {
    Lines lines = FreshLedgerLines();
    for (int month : months) {
      lines[static_cast<std::size_t>(month)] = std::string(R"(")") + std::string(RowLabel(month)) +
                                               R"(","300","20","0","0","0","0","0","0","0","0","0")";
    }
    return lines;
  };
  const struct {
    const char* what;
    Lines ledger;
    int month;
  } cases[] = {
      {"nothing entered", FreshLedgerLines(), 1},
      {"January to April", entered({1, 2, 3, 4}), 5},
      {"a month skipped", entered({1, 2, 3, 6}), 7},
      {"December entered", entered({11, 12}), 1},
      {"every month", NumberedLedger(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.ledger);
    EXPECT_EQ(Months()->currentText(), QString::number(c.month));
    EXPECT_EQ(Grid()->CurrentRow(), c.month);
    for (int column = 1; column <= kResourceCount; ++column) {
      EXPECT_EQ(QuantityFields()[static_cast<std::size_t>(column - 1)]->text(), Cell(column, c.month));
    }
    EXPECT_EQ(m_messages, 0);
    m_form.reset();
  }
}

// ---------------------------------------------------------------------------
// A row label dragged onto another row.

TEST_F(Entry, DraggedRowLabelMovesNothingAndTheMonthStays) {
  Open();
  ClickCell(1, 2);  // February current
  m_selectCalls = 0;
  QHeaderView* header = Grid()->verticalHeader();
  auto y = [&](int row) { return header->sectionViewportPosition(row - 1) + StringGrid::kRowHeight / 2; };
  QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, y(13)));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, y(1)));

  EXPECT_EQ(Cell(0, 1), "1月");
  EXPECT_EQ(Cell(0, 13), "計");
  EXPECT_EQ(m_selectCalls, 0);
  EXPECT_EQ(Grid()->CurrentRow(), 2);
  EXPECT_EQ(Months()->currentText(), "2");
  EXPECT_EQ(Fields(), FieldsOf(2));

  MonthKeys("1");
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  EXPECT_EQ(m_messages, 0);
  QuantityFields()[0]->SetValue(7);
  RegisterAnyway();
  EXPECT_EQ(Cell(1, 1), "7") << "January is still month 1";
  EXPECT_EQ(Cell(0, 1), "1月");
}

// ---------------------------------------------------------------------------
// The entry fields' own rules: typing, pasting, stepping, leaving.

struct FieldCase {
  const char* name;
  const char* start;  // text put into the field first; nullptr: as loaded
  std::function<void(SpinEdit*)> act;
  const char* shown;       // the field's text after the registration
  int beeps;
  // The month's cell after the registration; nullptr: the text is no
  // quantity, the registration is refused and the cell keeps its loaded
  // value ("101" for electricity).
  const char* registered;
  int column = 1;  // the field's: electricity unless told
};

constexpr int kPetrol = ColumnOf(ResourceKind::Gasoline);
constexpr int kBags = ColumnOf(ResourceKind::Garbage);
constexpr int kDiesel = ColumnOf(ResourceKind::Diesel);

void SelectAll(SpinEdit* spin) { QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier); }
void Type(SpinEdit* spin, const char* text) {
  SelectAll(spin);
  QTest::keyClicks(spin, QString::fromUtf8(text));
}
void Paste(SpinEdit* spin, const char* text) {
  QApplication::clipboard()->setText(QString::fromUtf8(text));
  SelectAll(spin);
  QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
}
void Commit(SpinEdit* spin, const char* text) {
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(text));
  QApplication::sendEvent(spin, &commit);
}
// The up and down buttons sit at the right edge, up above down.
void ClickButton(SpinEdit* spin, bool up) {
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(spin->width() - 4, up ? 4 : spin->height() - 4));
}

const FieldCase kFieldCases[] = {
    {"TypedDigits", nullptr, [](SpinEdit* s) { Type(s, "123"); }, "123", 0, "123"},
    {"SignsAndSeparatorAreTaken", nullptr, [](SpinEdit* s) { Type(s, "+12"); }, "12", 0, "12"},
    // Nothing typed is dropped: without its letter and blank, "1a 2" would
    // register as 12, a number nobody typed.
    {"LettersAndBlanksStayAndAreRefused", nullptr, [](SpinEdit* s) { Type(s, "1a 2"); }, "1a 2", 0, nullptr},
    {"InputMethodLettersStay", nullptr,
     [](SpinEdit* s) {
       SelectAll(s);
       Commit(s, "ａ");
       Commit(s, "7");
     },
     "ａ7", 0, nullptr},
    // The letter O for a zero: dropped, it would leave 2.5 litres.
    {"LetterOForAZeroStays", nullptr, [](SpinEdit* s) { Type(s, "2O.5"); }, "2O.5", 0, nullptr, kDiesel},
    // What a Japanese input method gives is what the person meant.
    {"InputMethodFullWidthDigits", nullptr,
     [](SpinEdit* s) {
       SelectAll(s);
       Commit(s, "４３０");
     },
     "430", 0, "430"},
    {"ThousandsSeparatorIsTyped", nullptr, [](SpinEdit* s) { Type(s, "1,234"); }, "1234", 0, "1234"},
    // Electricity is counted in whole kWh: a smart meter's "365.5" stays as
    // typed, never 3655, and is refused.
    {"DecimalPointStaysInAWholeField", nullptr, [](SpinEdit* s) { Type(s, "365.5"); }, "365.5", 0, nullptr},
    {"FullWidthPointFromAnInputMethodStaysInAWholeField", nullptr,
     [](SpinEdit* s) {
       SelectAll(s);
       Commit(s, "２．５");
     },
     "２．５", 0, nullptr},
    {"DecimalPointStaysInTheBagField", nullptr, [](SpinEdit* s) { Type(s, "2.5"); }, "2.5", 0, nullptr, kBags},
    // Petrol comes off receipts in hundredths of a litre.
    {"ReceiptLitresAreTyped", nullptr, [](SpinEdit* s) { Type(s, "32.45"); }, "32.45", 0, "32.45", kPetrol},
    {"TrailingZeroIsDropped", nullptr, [](SpinEdit* s) { Type(s, "32.50"); }, "32.5", 0, "32.5", kPetrol},
    {"LeadingPointIsAFraction", nullptr, [](SpinEdit* s) { Type(s, ".5"); }, "0.5", 0, "0.5", kPetrol},
    {"GroupedLitresWithDecimals", nullptr, [](SpinEdit* s) { Type(s, "1,234.5"); }, "1234.5", 0, "1234.5",
     kPetrol},
    {"InputMethodFullWidthDecimal", nullptr,
     [](SpinEdit* s) {
       SelectAll(s);
       Commit(s, "３２．４５");
     },
     "32.45", 0, "32.45", kPetrol},
    {"ThirdDecimalIsRefused", nullptr, [](SpinEdit* s) { Type(s, "32.456"); }, "32.456", 0, nullptr, kPetrol},
    {"UpKeyKeepsTheDecimals", "32.45", [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, "33.45", 0, "33.45",
     kPetrol},
    {"DownKeyStopsAtZero", "0.45", [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Down); }, "0", 0, "0", kPetrol},
    {"UpButtonStopsAtTheDecimalMaximum", "999999999.5", [](SpinEdit* s) { ClickButton(s, true); }, "999999999.99", 0,
     "999999999.99", kPetrol},
    {"UpOnTheWholeMaximumStaysWhole", "999999999", [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, "999999999",
     0, "999999999", kPetrol},
    // Only the field's own separator is taken: a comma locale's field
    // takes "," and refuses ".".
    {"CommaSeparatorIsTakenWhereItIsTheSeparator", nullptr,
     [](SpinEdit* s) {
       s->SetDecimalSeparator(',');
       Type(s, "12,5");
     },
     "12,5", 0, nullptr},
    {"PointIsRefusedWhereCommaIsTheSeparator", nullptr,
     [](SpinEdit* s) {
       s->SetDecimalSeparator(',');
       Type(s, "12.5");
     },
     "12.5", 0, nullptr},
    {"PastedBlanksAroundAreDropped", nullptr, [](SpinEdit* s) { Paste(s, " 431 "); }, "431", 0, "431"},
    {"PastedFullWidthDigits", nullptr, [](SpinEdit* s) { Paste(s, "　４３０"); }, "430", 0, "430"},
    {"PastedGroupedThousands", nullptr, [](SpinEdit* s) { Paste(s, "12,345"); }, "12345", 0, "12345"},
    {"PastedLettersAreRefused", nullptr, [](SpinEdit* s) { Paste(s, "abc"); }, "abc", 0, nullptr},
    {"PastedElevenDigitsAreRefused", nullptr, [](SpinEdit* s) { Paste(s, "12345678901"); }, "12345678901", 0,
     nullptr},
    {"PastedReceiptLitresAreRefused", nullptr, [](SpinEdit* s) { Paste(s, "32.45"); }, "32.45", 0, nullptr},
    {"CutIsNotFilteredAndEmptyIsZero", nullptr,
     [](SpinEdit* s) {
       SelectAll(s);
       QTest::keyClick(s, Qt::Key_X, Qt::ControlModifier);
     },
     "0", 0, "0"},
    {"NegativeIsRefused", nullptr, [](SpinEdit* s) { Type(s, "-5"); }, "-5", 0, nullptr},
    {"TooLargeIsRefused", nullptr, [](SpinEdit* s) { Type(s, "1000000000"); }, "1000000000", 0, nullptr},
    {"UpKeySteps", nullptr, [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, "102", 0, "102"},
    {"DownKeySteps", nullptr, [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Down); }, "100", 0, "100"},
    {"PageUpDoesNotStep", nullptr, [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_PageUp); }, "101", 0, "101"},
    {"UpButtonStopsAtTheMaximum", "999999999", [](SpinEdit* s) { ClickButton(s, true); }, "999999999", 0,
     "999999999"},
    {"DownButtonStopsAtZero", "0", [](SpinEdit* s) { ClickButton(s, false); }, "0", 0, "0"},
    {"UpButtonOnAnEmptyFieldGivesOne", "", [](SpinEdit* s) { ClickButton(s, true); }, "1", 0, "1"},
    // An arrow on a text that is no number would put "1" over what was
    // typed: the text stays, with a beep.
    {"UpKeyLeavesAnUnreadableTextAsTyped", "12.5", [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, "12.5", 1,
     nullptr},
    {"DownButtonLeavesAnUnreadableTextAsTyped", "2O", [](SpinEdit* s) { ClickButton(s, false); }, "2O", 1, nullptr},
    {"UpKeyOnFullWidthDigitsStepsTheirValue", "４３０", [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, "431",
     0, "431"},
    {"DownOnTooLargeGivesTheMaximum", "1000000005", [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Down); },
     "999999999", 0, "999999999"},
    {"LeadingZerosAreReadAndRewrittenPlain", "007", [](SpinEdit*) {}, "7", 0, "7"},
};

class Field : public Entry, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Field, TypedPastedSteppedAndRegistered) {
  const FieldCase& c = GetParam();
  Open();
  SpinEdit* spin = QuantityFields()[static_cast<std::size_t>(c.column - 1)];
  if (c.start) spin->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.start));
  spin->setFocus();
  c.act(spin);
  EXPECT_EQ(Cell(c.column, 1), Loaded(1, c.column)) << "nothing reaches the table before the button";
  if (c.registered == nullptr) {
    AnswerQuestionWithKeys({Qt::Key_Return});
    Register();
  } else {
    RegisterAnyway();
  }
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown));
  EXPECT_EQ(m_beeps, c.beeps);
  EXPECT_EQ(Cell(c.column, 1), c.registered != nullptr ? QString::fromUtf8(c.registered) : Loaded(1, c.column));
  if (c.registered == nullptr) {
    EXPECT_TRUE(m_question.contains(QStringLiteral("「") + QString::fromUtf8(c.shown) + QStringLiteral("」")))
        << m_question.toStdString();
    EXPECT_EQ(m_form->focusWidget(), spin) << "the focus is back on the field";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Field, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What cannot be read stays as it was typed, key by key, and is marked at
// once, in red and in words for a screen reader; no passing note stands in
// for it. The registration then refuses it with the one message that names
// the field and what it takes, and waits for the household.
TEST_F(Entry, WhatCannotBeReadStaysMarkedAndIsRefusedAloud) {
  const struct {
    const char* what;
    int column;
    std::function<void(SpinEdit*)> act;
    const char* shown;
    const char* detail;  // nullptr: a quantity, registered as typed
  } cases[] = {
      {"a smart meter's kWh", 1, [](SpinEdit* s) { Type(s, "365.5"); }, "365.5",
       "電力はメーターの示す整数（kwh）で入力してください。小数は四捨五入してください。"},
      {"the letter O for a zero", kDiesel, [](SpinEdit* s) { Type(s, "2O.5"); }, "2O.5",
       "数量は 0 から 999999999.99 までの数で入力してください。小数は2桁までです。"},
      {"half a bag", kBags, [](SpinEdit* s) { Type(s, "2.5"); }, "2.5",
       "ゴミ袋は1袋ずつ数えます。袋の数を 0 から 999999999 までの整数で入力してください。"},
      {"a full-width point from an input method", 1,
       [](SpinEdit* s) {
         SelectAll(s);
         Commit(s, "２．５");
       },
       "２．５", "電力はメーターの示す整数（kwh）で入力してください。小数は四捨五入してください。"},
      {"a blank inside", 1, [](SpinEdit* s) { Type(s, "3 65"); }, "3 65",
       "数量は 0 から 999999999 までの整数で入力してください。"},
      {"receipt litres", kPetrol, [](SpinEdit* s) { Type(s, "32.45"); }, "32.45", nullptr},
      {"grouped and full-width", 1,
       [](SpinEdit* s) {
         SelectAll(s);
         Commit(s, "１，２３４");
       },
       "１，２３４", nullptr},
  };
  MainWindow& form = Open();
  const QPalette plain = QuantityFields()[1]->palette();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpinEdit* spin = QuantityFields()[static_cast<std::size_t>(c.column - 1)];
    spin->setFocus();
    c.act(spin);
    EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown));
    QTest::keyClick(spin, Qt::Key_Tab);  // leaving it changes nothing
    EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(NoticeText().isEmpty()) << NoticeText().toStdString();
    const bool unreadable = c.detail != nullptr;
    EXPECT_EQ(spin->property("unreadable").toBool(), unreadable);
    EXPECT_EQ(spin->palette().color(QPalette::Base) != plain.color(QPalette::Base), true) << "typed, not registered";
    if (unreadable) {
      EXPECT_EQ(spin->accessibleDescription(),
                QStringLiteral("未登録。登録できない入力です。") + QString::fromUtf8(c.detail));
      EXPECT_NE(spin->palette().color(QPalette::Text), plain.color(QPalette::Text));
      const LedgerTable before = form.Table();
      AnswerQuestionWithKeys({Qt::Key_Return});
      Register();
      EXPECT_EQ(m_question, QStringLiteral("「%1」の「%2」は登録できません。何も登録していません。")
                                .arg(spin->accessibleName(), QString::fromUtf8(c.shown)));
      ExpectSentencePerLine(m_questionDetail, c.detail);
      EXPECT_TRUE(form.Table().HasSameCells(before));
      EXPECT_EQ(form.focusWidget(), spin);
      EXPECT_EQ(spin->findChild<QLineEdit*>()->selectedText(), QString::fromUtf8(c.shown));
      EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown)) << "still as typed after the refusal";
      // Put back, so the next case's registration goes through this field.
      spin->SetValue(Loaded(1, c.column).toInt());
    } else {
      EXPECT_EQ(spin->accessibleDescription(), QStringLiteral("未登録"));
      Register();
      EXPECT_EQ(spin->property("unreadable").toBool(), false);
      EXPECT_EQ(spin->accessibleDescription(), QString()) << "registered";
    }
  }
  EXPECT_EQ(m_beeps, 0);
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(kPetrol, 1), "32.45");
  EXPECT_EQ(Cell(1, 1), "1234");
}

TEST_F(Entry, StepButtonTakesTheFocusAndRepeatsAtItsPace) {
  Open();
  SpinEdit* spin = QuantityFields()[3];
  Months()->setFocus();
  ClickButton(spin, true);
  EXPECT_EQ(QApplication::focusWidget(), spin);
  EXPECT_EQ(spin->text(), "105");
  EXPECT_EQ(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, spin), 400);
  EXPECT_EQ(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, spin), 100);
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// A turn of the wheel over a control changes it only while it has the focus.
TEST_F(Entry, WheelChangesOnlyTheFocusedControl) {
  Open();
  const auto turn = [](QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
  };
  SpinEdit* field = QuantityFields()[2];
  RegisterButton()->setFocus();
  turn(field);
  turn(Months());
  EXPECT_EQ(field->text(), "103") << "unfocused field";
  EXPECT_EQ(Months()->currentText(), "1") << "unfocused month box";
  EXPECT_EQ(m_changeCalls, 0);
  EXPECT_FALSE(field->hasFocus()) << "the wheel gives no focus";

  field->setFocus();
  turn(field);
  EXPECT_EQ(field->text(), "102");
  Months()->setFocus();
  AnswerQuestionWithButton(QStringLiteral("入力を捨てる"));
  turn(Months());
  EXPECT_EQ(Months()->currentText(), "2");
  EXPECT_EQ(m_changeCalls, 1) << "a month chosen by the wheel loads as any other";
  EXPECT_EQ(field->text(), "203");
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// A value typed and not yet registered is marked, so that choosing another
// month does not drop it unseen; what a registration would not change is not.
TEST_F(Entry, TypedValuesAreMarkedUntilRegistered) {
  Open();
  const auto marked = [this] {
    std::vector<int> fields;
    for (int k = 0; k < kResourceCount; ++k) {
      if (QuantityFields()[static_cast<std::size_t>(k)]->accessibleDescription().startsWith("未登録")) {
        fields.push_back(k + 1);
      }
    }
    return fields;
  };
  const auto type = [this](int field, const char* text) {
    SpinEdit* spin = QuantityFields()[static_cast<std::size_t>(field - 1)];
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(text));
  };
  EXPECT_EQ(marked(), std::vector<int>{}) << "loaded values";
  type(1, "5");
  type(3, "0103");  // the value January holds, written otherwise
  EXPECT_EQ(marked(), std::vector<int>{1});
  EXPECT_NE(QuantityFields()[0]->palette().color(QPalette::Base), QuantityFields()[1]->palette().color(QPalette::Base));
  RegisterAnyway();
  EXPECT_EQ(marked(), std::vector<int>{}) << "registered";
  type(2, "9");
  EXPECT_EQ(marked(), std::vector<int>{2});
  type(5, "32.456");  // three decimals: no quantity, so never shown as registered
  AnswerQuestionWithKeys({Qt::Key_Escape});
  Register();
  EXPECT_EQ(marked(), (std::vector<int>{2, 5})) << "a refused registration registers nothing";
  AnswerQuestionWithButton(QStringLiteral("入力を捨てる"));
  MonthKeys("4");
  EXPECT_EQ(marked(), std::vector<int>{}) << "April's own values";
  EXPECT_EQ(QuantityFields()[0]->palette().color(QPalette::Base), QuantityFields()[1]->palette().color(QPalette::Base));
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// Litres with three decimals pasted as they stand: nothing of the month is
// registered, the message names the field and its text, and the field has
// the focus with its text selected, ready to be typed over.
TEST_F(Entry, ARefusedFieldRegistersNothingAndSaysWhy) {
  MainWindow& form = Open();
  Type(QuantityFields()[0], "5");
  SpinEdit* petrol = QuantityFields()[4];
  petrol->setFocus();
  Paste(petrol, "32.456");
  const LedgerTable before = form.Table();
  AnswerQuestionWithKeys({Qt::Key_Return});
  Register();
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_EQ(m_question, QStringLiteral("「ガソリン(L)」の「32.456」は登録できません。何も登録していません。"));
  EXPECT_EQ(m_questionDetail, QStringLiteral("小数は2桁まで登録できます。\n3桁目を四捨五入してください。"));
  EXPECT_EQ(form.focusWidget(), petrol);
  EXPECT_EQ(petrol->findChild<QLineEdit*>()->selectedText(), QStringLiteral("32.456"));
  EXPECT_EQ(m_messages, 0) << "a refusal is no failure";

  // Rounded, it goes in, with the other field's value.
  QTest::keyClicks(petrol, QStringLiteral("32.46"));
  RegisterAnyway();
  EXPECT_EQ(Cell(1, 1), "5");
  EXPECT_EQ(Cell(5, 1), "32.46");
}

// Each refusal says what the field takes: the bags and electricity are
// counted whole, the fuels to two decimals.
TEST_F(Entry, ARefusalSaysWhatTheFieldTakes) {
  struct Case {
    int column;
    const char* pasted;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {kBags, "2.5", "ゴミ袋は1袋ずつ数えます。袋の数を 0 から 999999999 までの整数で入力してください。"},
      {kBags, "abc", "数量は 0 から 999999999 までの整数で入力してください。"},
      {1, "12.5", "電力はメーターの示す整数（kwh）で入力してください。小数は四捨五入してください。"},
      {kPetrol, "0.125", "小数は2桁まで登録できます。3桁目を四捨五入してください。"},
      {kPetrol, "-3", "数量は 0 から 999999999.99 までの数で入力してください。小数は2桁までです。"},
  };
  MainWindow& form = Open();
  const LedgerTable before = form.Table();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    SpinEdit* field = QuantityFields()[static_cast<std::size_t>(c.column - 1)];
    field->setFocus();
    Paste(field, c.pasted);
    AnswerQuestionWithKeys({Qt::Key_Return});
    Register();
    EXPECT_EQ(m_question, QStringLiteral("「%1」の「%2」は登録できません。何も登録していません。")
                              .arg(field->accessibleName(), QString::fromUtf8(c.pasted)));
    ExpectSentencePerLine(m_questionDetail, c.detail);
    EXPECT_TRUE(form.Table().HasSameCells(before));
    Paste(field, Loaded(1, c.column).toUtf8().constData());
  }
  EXPECT_EQ(m_beeps, 0);
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// A month ten times the household's usual asks before it is registered,
// naming the figure and the range it was weighed against; going back puts
// the focus on the figure. A month away from home asks nothing, and
// neither does a figure the month already holds.
TEST_F(Entry, AMonthFarOutsideTheUsualAsksFirst) {
  // Kept beside the ledger: 2025, whose June held 610 kWh.
  Lines kept = FreshLedgerLines();
  kept[6] = R"("６月","610","0","0","0","0","0","0","0","0","0","0")";
  WriteLedger(kept);
  std::filesystem::rename(LedgerPath(), m_dir / "co2-2025.csv");
  test::WriteBytes(m_dir / "co2-year.txt", "2026\r\n");
  Lines ledger = FreshLedgerLines();
  const char* electricity[] = {"300", "280", "520", "410", "350"};
  for (int month = 1; month <= 5; ++month) {
    ledger[static_cast<std::size_t>(month)] = std::string(R"(")") + std::string(RowLabel(month)) + R"(",")" +
                                               electricity[month - 1] + R"(","20","0","0","0","0","0","0","0","0","0")";
  }
  MainWindow& form = Open(ledger);
  MonthKeys("6");
  SpinEdit* power = QuantityFields()[0];
  power->setFocus();
  Type(power, "3655");
  const LedgerTable before = form.Table();

  QString caption;
  QString name;
  AnswerDialogs([this] { Register(); },
                [&](QWidget* modal) {
                  auto* box = qobject_cast<QMessageBox*>(modal);
                  if (box == nullptr || box->objectName() != QStringLiteral("UnusualQuantityQuestion")) {
                    ADD_FAILURE() << "no question of the figure";
                    modal->close();
                    return;
                  }
                  caption = box->windowTitle();
                  name = box->accessibleName();
                  m_question = box->text();
                  m_questionDetail = box->informativeText();
                  box->activateWindow();
                  EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                  QTest::keyClick(box->focusWidget(), Qt::Key_Return);  // the default goes back
                });
  EXPECT_EQ(caption, QStringLiteral("いつもと大きく違う数量"));
  EXPECT_EQ(name, caption);
  EXPECT_EQ(m_question, QStringLiteral("6月の数量に、いつもと大きく違うものがあります。\n"
                                       "打ち間違いでなければ、そのまま登録できます。"));
  EXPECT_EQ(m_questionDetail, QStringLiteral("「電力（kwh）」の 3655 は、\nいつもの 280〜610 から大きく外れています。\n"
                                             "（今年のほかの月 280〜520、2025年の6月 610）"));
  EXPECT_TRUE(form.Table().HasSameCells(before)) << "gone back: nothing registered";
  EXPECT_EQ(form.focusWidget(), power);
  EXPECT_EQ(power->findChild<QLineEdit*>()->selectedText(), QStringLiteral("3655"));

  // From the keyboard: Tab from "戻る" to "登録する", Space presses it.
  AnswerQuestionWithKeys({Qt::Key_Tab, Qt::Key_Space});
  Register();
  EXPECT_EQ(Cell(1, 6), "3655");

  // Registered again with another figure changed, it is not asked again;
  // a month away from home (35 kWh, 2 m3) asks nothing.
  m_question.clear();
  QuantityFields()[2]->SetValue(12);
  Register();
  EXPECT_EQ(Cell(3, 6), "12");
  ClickCell(1, 7);
  QuantityFields()[0]->SetValue(35);
  QuantityFields()[1]->SetValue(2);
  Register();
  EXPECT_EQ(Cell(1, 7), "35");
  EXPECT_TRUE(m_question.isEmpty()) << m_question.toStdString();
  EXPECT_EQ(m_messages, 0);
}

// A kept year shown fills the fields with its own figures for the month
// chosen, read-only, the month box still choosing the month; this year's
// typing, not yet registered, comes back with this year.
TEST_F(Entry, AKeptYearShowsItsOwnMonthReadOnly) {
  Lines kept = FreshLedgerLines();
  kept[1] = R"("１月","610","30","0","0","0","0","0","0","0","0","0")";
  kept[6] = R"("６月","390","25","0","0","0","0","0","0","0","0","0")";
  WriteLedger(kept);
  std::filesystem::rename(LedgerPath(), m_dir / "co2-2025.csv");
  test::WriteBytes(m_dir / "co2-year.txt", "2026\r\n");
  Open();
  SpinEdit* power = QuantityFields()[0];
  power->setFocus();
  Type(power, "555");
  auto* years = Child<QComboBox>("YearBox");
  ASSERT_EQ(years->count(), 2);
  const auto show = [&](int index) {
    years->setCurrentIndex(index);
    emit years->activated(index);
  };
  show(1);
  EXPECT_EQ(power->text(), "610");
  EXPECT_EQ(QuantityFields()[1]->text(), "30");
  EXPECT_TRUE(power->isReadOnly());
  EXPECT_FALSE(RegisterButton()->isEnabled());
  EXPECT_TRUE(Months()->isEnabled());
  EXPECT_EQ(power->accessibleDescription(), QString()) << "a kept year's figure is no typing";
  power->setFocus();
  QTest::keyClicks(power, QStringLiteral("9"));
  QTest::keyClick(power, Qt::Key_Up);
  EXPECT_EQ(power->text(), "610") << "read-only";
  MonthKeys("6");
  EXPECT_EQ(power->text(), "390");
  EXPECT_EQ(QuantityFields()[1]->text(), "25");
  // Neither Enter in the last field nor Ctrl+Enter registers what is shown.
  QuantityFields()[7]->setFocus();
  QTest::keyClick(QuantityFields()[7], Qt::Key_Return);
  QTest::keyClick(power, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(Months(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Cell(1, 6), "601") << "this year's ledger untouched";
  EXPECT_EQ(Cell(1, 1), "101");

  show(0);
  EXPECT_EQ(Months()->currentText(), "1");
  EXPECT_EQ(power->text(), "555");
  EXPECT_EQ(QuantityFields()[1]->text(), "102");
  EXPECT_FALSE(power->isReadOnly());
  EXPECT_TRUE(RegisterButton()->isEnabled());
  EXPECT_EQ(power->accessibleDescription(), QStringLiteral("未登録"));
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  Register();
  EXPECT_EQ(Cell(1, 1), "555");
  EXPECT_EQ(m_messages, 0);
}

// Litres off a receipt go into the ledger, the file and the next start as
// they were typed.
TEST_F(Entry, DecimalLitresAreSavedAndLoadedBack) {
  Open();
  SpinEdit* petrol = QuantityFields()[kPetrol - 1];
  petrol->setFocus();
  Type(petrol, "32.45");
  Register();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(kPetrol, 1), "32.45");
  EXPECT_EQ(Cell(AmountColumn, 1).toStdString(), FormatDecimal(101 * 17 + 780 + 102 * 200 + 1200 + 103 * 127 + 690 +
                                                                    104 * 330 + 1800 + 3245 + 106 * 70 + 107 * 40,
                                                                {}));
  EXPECT_EQ(petrol->accessibleDescription(), QString()) << "registered";
  Stop();
  const std::string january = ReadLedger()[1];
  EXPECT_TRUE(january.starts_with(R"("1月","101","102","103","104","32.45","106","107","108",)")) << january;

  m_form.reset();
  Start();
  EXPECT_EQ(Months()->currentText(), "1");
  petrol = QuantityFields()[kPetrol - 1];
  EXPECT_EQ(petrol->text(), QStringLiteral("32.45"));
  EXPECT_EQ(petrol->accessibleDescription(), QString()) << "as stored";
}

// Rates are read as meant too: a full-width or grouped price becomes its
// plain text when the field is left, counts at once, and is saved plain.
TEST_F(Entry, RateFieldsAreReadAsMeantAndSavedPlain) {
  Open();
  Pages()->setCurrentIndex(Pages()->count() - 1);
  QLineEdit* baseCharge = RateFields()[15];  // electricity's base charge
  baseCharge->setFocus();
  baseCharge->selectAll();
  QInputMethodEvent typed;  // as an input method gives it
  typed.setCommitString(QStringLiteral("１，２００"));
  QApplication::sendEvent(baseCharge, &typed);
  // Leaving a changed rate asks from which month; every month is entered,
  // so nothing is chosen: Home chooses the whole year, Enter applies it.
  AnswerQuestionWithKeys({Qt::Key_Home, Qt::Key_Return});
  QTest::keyClick(baseCharge, Qt::Key_Tab);
  EXPECT_EQ(baseCharge->text(), QStringLiteral("1200"));
  QLineEdit* price = RateFields()[8];
  price->setText(QStringLiteral(" ２０ "));
  AnswerQuestionWithKeys({Qt::Key_Home, Qt::Key_Return});
  emit price->editingFinished();  // as the field is left
  EXPECT_EQ(price->text(), QStringLiteral("20"));
  Register();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(11, 1), QString::number(101 * 20 + 1200 + 102 * 200 + 1200 + 103 * 127 + 690 + 104 * 330 + 1800 +
                                         105 * 100 + 106 * 70 + 107 * 40));
  Stop();
  const std::string settings = ReadSettings();
  EXPECT_NE(settings.find("E_k=1200\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("E_m=20\r\n"), std::string::npos) << settings;
}

}  // namespace
}  // namespace nuvrel
