#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QPushButton;
class QTableWidget;

namespace nuvrel {

// One earlier ledger as the list shows it.
struct EarlierLedger {
  QString when;   // "2026-12-16 09:30"
  QString co2;    // the year's CO2 total, as its cell reads
  QString money;  // the year's money total
  bool damaged = false;
};

// "以前の台帳に戻す": the earlier ledgers, newest first, with the year's CO2
// and money as each file holds them. A damaged one is listed as such and
// cannot be chosen. Enter or a double click restores the chosen one.
class RestoreDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "以前の台帳に戻す";

  RestoreDialog(const std::vector<EarlierLedger>& ledgers, QWidget* parent = nullptr);

  // The row chosen, or -1.
  int Chosen() const;
  QTableWidget* List() const { return m_list; }

 private:
  void UpdateButton();

  QTableWidget* m_list;
  QPushButton* m_restore;
};

}  // namespace nuvrel
