// The list of earlier ledgers: newest first as given, totals readable,
// damaged ones shown but never chosen.

#include "ui/dialogs/restore_dialog.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/support/qt_printers.h"

namespace nuvrel {
namespace {

// Rows are addressed by position in the tests: row 0 is the damaged ledger, with the last flag set
// and no totals, and rows 1 and 2 are readable.
const std::vector<EarlierLedger> kLedgers = {
    {QStringLiteral("2026-12-16 09:30"), QString(), QString(), true},
    {QStringLiteral("2026-12-15 21:05"), QStringLiteral("1391.57"), QStringLiteral("97211"), false},
    {QStringLiteral("2026-11-30 08:00"), QStringLiteral("1271.394"), QStringLiteral("90911"), false},
};

// Compares the whole caption and gives the first match, or nullptr. The callers use the result at
// once, so a caption here must equal the button's text exactly.
QPushButton* Button(const RestoreDialog& dialog, const char* caption) {
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QString::fromUtf8(caption)) return button;
  }
  return nullptr;
}

TEST(RestoreDialog, DamagedLedgersAreListedButCannotBeChosen) {
  RestoreDialog dialog(kLedgers);
  QTableWidget* list = dialog.List();
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("破損（読めません）"));
  EXPECT_EQ(list->item(0, 1)->text(), QString());
  EXPECT_FALSE(list->item(0, 0)->flags() & Qt::ItemIsEnabled);
  // Chosen() is the row's index in the given list, so 1 means the damaged row 0 was passed over.
  EXPECT_EQ(dialog.Chosen(), 1) << "the newest readable one is offered";
  EXPECT_TRUE(Button(dialog, "戻す")->isEnabled());

  list->selectRow(0);  // a damaged row takes no selection: nothing is chosen
  EXPECT_EQ(dialog.Chosen(), -1);
  EXPECT_FALSE(Button(dialog, "戻す")->isEnabled());
  list->selectRow(2);
  EXPECT_EQ(dialog.Chosen(), 2);
  // Only the digits before the point are grouped: 1271.394 becomes 1,271.394, its fraction
  // untouched.
  EXPECT_EQ(list->item(2, 1)->text(), QStringLiteral("1,271.394"));
  EXPECT_EQ(list->item(2, 2)->text(), QStringLiteral("90,911"));
  EXPECT_EQ(list->accessibleName(), QStringLiteral("以前の台帳"));
}

// The totals as the file holds them, grouped by the locale's separator (","
// here) without passing through a double.
TEST(RestoreDialog, GroupsEveryDigitOfPlainTotalsAndLeavesOtherTextsAlone) {
  // Groups of three are counted leftwards from the point, and a minus sign is kept in front. A
  // double above 2^53 (about 9.007e15) cannot hold every whole number, so 12345678901234567.25
  // would come back changed if it passed through one. Exponents, a decimal comma, a bare trailing
  // point, a line break and an empty text come back as they were.
  const struct {
    const char* total;
    const char* shown;
  } cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"97211", "97,211"},
      {"1391.57", "1,391.57"},
      {"-1234.5", "-1,234.5"},
      {"12345678901234567.25", "12,345,678,901,234,567.25"},
      {"1.5E20", "1.5E20"},
      {"1391,57", "1391,57"},
      {"1234.", "1234."},
      {"1234\n", "1234\n"},
      {"", ""},
  };
  std::vector<EarlierLedger> ledgers;
  for (const auto& c : cases) {
    const QString total = QString::fromUtf8(c.total);
    // The same text fills both totals, so each case checks columns 1 and 2.
    ledgers.push_back({QStringLiteral("2026-12-16 09:30"), total, total, false});
  }
  RestoreDialog dialog(ledgers);
  for (int row = 0; row < int(std::size(cases)); ++row) {
    EXPECT_EQ(dialog.List()->item(row, 1)->text(), QString::fromUtf8(cases[row].shown)) << cases[row].total;
    EXPECT_EQ(dialog.List()->item(row, 2)->text(), QString::fromUtf8(cases[row].shown)) << cases[row].total;
  }
}

TEST(RestoreDialog, OnlyDamagedLedgersLeaveNothingToChoose) {
  RestoreDialog dialog({kLedgers[0]});
  EXPECT_EQ(dialog.Chosen(), -1);
  EXPECT_FALSE(Button(dialog, "戻す")->isEnabled());
}

}  // namespace
}  // namespace nuvrel
