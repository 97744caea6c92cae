// The list of earlier ledgers: newest first as given, totals readable,
// damaged ones shown but never chosen.

#include "ui/restore_dialog.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/support/qt_printers.h"

namespace nuvrel {
namespace {

const std::vector<EarlierLedger> kLedgers = {
    {QStringLiteral("2026-12-16 09:30"), QString(), QString(), true},
    {QStringLiteral("2026-12-15 21:05"), QStringLiteral("1391.57"), QStringLiteral("97211"), false},
    {QStringLiteral("2026-11-30 08:00"), QStringLiteral("1271.394"), QStringLiteral("90911"), false},
};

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
  EXPECT_EQ(dialog.Chosen(), 1) << "the newest readable one is offered";
  EXPECT_TRUE(Button(dialog, "戻す")->isEnabled());

  list->selectRow(0);  // a damaged row takes no selection: nothing is chosen
  EXPECT_EQ(dialog.Chosen(), -1);
  EXPECT_FALSE(Button(dialog, "戻す")->isEnabled());
  list->selectRow(2);
  EXPECT_EQ(dialog.Chosen(), 2);
  EXPECT_EQ(list->item(2, 1)->text(), QStringLiteral("1,271.394"));
  EXPECT_EQ(list->item(2, 2)->text(), QStringLiteral("90,911"));
  EXPECT_EQ(list->accessibleName(), QStringLiteral("以前の台帳"));
}

TEST(RestoreDialog, OnlyDamagedLedgersLeaveNothingToChoose) {
  RestoreDialog dialog({kLedgers[0]});
  EXPECT_EQ(dialog.Chosen(), -1);
  EXPECT_FALSE(Button(dialog, "戻す")->isEnabled());
}

}  // namespace
}  // namespace nuvrel
