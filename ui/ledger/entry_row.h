#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

#include "core/ledger_layout.h"
#include "core/ledger_table.h"
#include "core/number_entry.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "core/registration.h"

class QPushButton;
class QWidget;

namespace nuvrel {

struct ComparableYear;
class YearModel;
enum class LedgerChange;
class MonthBox;
class SpinEdit;
class StringGrid;

// The row under the ledger where a month is entered: the month box, the
// eight quantity fields and "登録". The month box and the grid's current
// row stay in step, the fields show the chosen month as stored, a field
// whose text a registration would still have to store is marked (in red
// when the text is no quantity and would be refused), and the registration
// is the model's, like every change.
class EntryRow : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    MonthBox* monthBox;
    std::array<SpinEdit*, kResourceCount> quantityFields;
    QPushButton* registerButton;
    StringGrid* ledgerGrid;
  };

  // Questions open over `window`.
  EntryRow(YearModel& model, const Controls& controls, QWidget* window);

  // The month chosen in the month box, or nothing.
  std::optional<int> ChosenMonth() const;
  // Registers the chosen month's quantities (YearModel::Register): a
  // failure changes nothing. A field that holds no quantity
  // of its kind (0 to 999999999, with up to two decimals where the kind
  // takes them) refuses it with a message, and so does a ledger whose rows
  // are not in month order (OrderOfRows). A figure far outside the
  // household's usual range (UnusualFigures) is asked about first. Throws
  // as the calculation does.
  void Register();
  // The fields show a month row as stored.
  void LoadMonth(int row);
  // Whether the fields hold figures typed for the month they show and not
  // registered (or a text that is no quantity).
  bool HoldsTyping() const;
  // Before the month shown is left (another row, another month, the
  // window closed): typing not yet registered is never dropped unasked.
  // Asks "登録する", "入力を捨てる" or "入力に戻る"; true when the month may
  // be left (nothing typed, registered, or discarded), false to stay.
  bool MayLeaveMonth();
  void MarkUnregistered();
  // Chooses the month to fill next (MonthToFill), January once December is
  // entered: where a start opens.
  void OpenOnMonthToFill();
  // A kept year shown (null: this year): the fields show its figures for
  // the month chosen, read-only, and 登録 is out of use; what was typed for
  // this year and not yet registered is put back when it is shown again.
  void ShowKeptYear(const LedgerTable* keptYear);
  // Each quantity field's tooltip names the same month of `compared`.
  void ShowCompared(const ComparableYear* compared);
  void SetNumberFormat(NumberFormat format, const QString& groupSeparator);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowChange(LedgerChange change);
  // After a change of the year, the fields that showed the month as stored
  // show it as it is stored now; what was typed and not registered stays.
  void FollowMonth(int row);
  // The month box was set to another month by the user.
  void FollowMonthBox();
  // The grid's current row follows the month box.
  void GoToChosenMonth();
  // The month box follows the grid; a totals row loads nothing.
  void LoadSelectedRow(int row);
  void LoadKeptMonth(int row);
  // Tells the user why a field's text cannot be registered and puts the
  // focus back on it, its text selected.
  void Refuse(ResourceKind kind, QuantityFault fault);
  void RefuseOutOfOrder();
  // Asks before figures far outside the usual are registered; false (the
  // focus on the first of them) when the household goes back to them.
  bool ConfirmUnusual(int month, const MonthQuantities& quantities);
  SpinEdit* Field(ResourceKind kind) const;
  // The refusal's message, answered with "OK".
  void TellRefused(const QString& text, const QString& advice);
  // How a field stands against the month it shows: as stored, typed and
  // not yet registered, or holding a text that is no quantity at all.
  enum class FieldMark { Registered, Unregistered, Unreadable };
  // `reason` says what an unreadable field takes.
  static void Paint(SpinEdit* field, FieldMark mark, const QString& reason = {});

  YearModel& m_model;
  Controls m_controls;
  QWidget* m_window;
  NumberFormat m_format;
  const LedgerTable* m_keptYear = nullptr;
  // The month row the fields show (0: none yet) and its cells as stored
  // when they were last shown: a field whose text reads as that is not
  // typing.
  int m_shownRow = 0;
  std::array<std::string, kResourceCount> m_shownCells;
  int m_typedMonth = 0;
  std::array<QString, kResourceCount> m_typed;
};

}  // namespace nuvrel
