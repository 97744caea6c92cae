#include "ui/ledger/entry_row.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include <vector>

#include "core/cell_numbers.h"
#include "core/entered_months.h"
#include "core/errors.h"
#include "core/month_order.h"
#include "core/registration.h"
#include "core/usual_range.h"
#include "ui/ledger/colors.h"
#include "ui/ledger/year_view.h"
#include "ui/pages/comparison_page.h"
#include "ui/window/guard.h"
#include "model/year_model.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {
namespace {

// Why a kind's field cannot take the text, and what it takes instead.
QString RefusalReason(ResourceKind kind, QuantityFault fault) {
  if (fault == QuantityFault::WholeOnly && kind == ResourceKind::Garbage) {
    return QStringLiteral("ゴミ袋は1袋ずつ数えます。袋の数を 0 から 999999999 までの整数で入力してください。");
  }
  if (fault == QuantityFault::WholeOnly && kind == ResourceKind::Electricity) {
    return QStringLiteral("電力はメーターの示す整数（kwh）で入力してください。小数は四捨五入してください。");
  }
  if (fault == QuantityFault::TooManyDecimals) {
    return QStringLiteral("小数は2桁まで登録できます。3桁目を四捨五入してください。");
  }
  return QuantityPlaces(kind) > 0
             ? QStringLiteral("数量は 0 から 999999999.99 までの数で入力してください。小数は2桁までです。")
             : QStringLiteral("数量は 0 から 999999999 までの整数で入力してください。");
}

// Japanese has no spaces for a message box to wrap at, and it breaks
// lines inside a word ("四捨|五入"): each sentence gets a line of its own,
// each short enough to stand whole.
QString SentencePerLine(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("。"), QStringLiteral("。\n"));
  return lines.trimmed();
}

}  // namespace

EntryRow::EntryRow(YearModel& model, const Controls& controls, QWidget* window)
    : QObject(window), m_model(model), m_controls(controls), m_window(window) {
  for (ResourceKind kind : kResourceKinds) {
    m_controls.quantityFields[static_cast<std::size_t>(ColumnOf(kind) - 1)]->SetDecimalPlaces(QuantityPlaces(kind));
  }
  connect(m_controls.registerButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { Register(); }); });
  connect(m_controls.monthBox, &QComboBox::activated, this, [this] { RunGuarded([this] { FollowMonthBox(); }); });
  for (std::size_t k = 0; k < m_controls.quantityFields.size(); ++k) {
    SpinEdit* field = m_controls.quantityFields[k];
    connect(field, &SpinEdit::textChanged, this, &EntryRow::MarkUnregistered);
    // Enter in the last field, or Ctrl+Enter in any, registers the month
    // typed; Enter in another field goes on to the next, as Tab does.
    connect(field, &SpinEdit::enterPressed, this, [this, k](bool withControl) {
      if (withControl || k + 1 == m_controls.quantityFields.size()) {
        // As 登録 would: not while a kept year is shown.
        if (m_controls.registerButton->isEnabled()) RunGuarded([this] { Register(); });
      } else {
        m_controls.quantityFields[k + 1]->setFocus(Qt::TabFocusReason);
      }
    });
  }
  m_controls.monthBox->installEventFilter(this);
  connect(m_controls.monthBox, &QComboBox::currentIndexChanged, this, &EntryRow::MarkUnregistered);
  m_controls.ledgerGrid->SetSelectCellHandler([this](int /*column*/, int row) { LoadSelectedRow(row); });
  connect(&m_model, &YearModel::changed, this, &EntryRow::FollowChange);
}

std::optional<int> EntryRow::ChosenMonth() const {
  const int month = m_controls.monthBox->currentIndex() + 1;
  if (!IsMonth(month)) return std::nullopt;
  return month;
}

void EntryRow::Register() {
  // Months and totals are written by position: into a ledger whose rows
  // another program reordered, a month's figures would land in another
  // month's row.
  if (OrderOfRows(m_model.Table()) == RowOrder::OutOfOrder) {
    RefuseOutOfOrder();
    return;
  }
  const std::optional<int> month = ChosenMonth();
  MonthQuantities quantities{};
  if (month) {
    for (std::size_t k = 0; k < quantities.size(); ++k) {
      const QuantityReading reading = m_controls.quantityFields[k]->Reading();
      if (!reading.quantity) {
        Refuse(kResourceKinds[k], reading.fault);
        return;
      }
      quantities[k] = *reading.quantity;
    }
    if (!ConfirmUnusual(*month, quantities)) return;
  }
  m_model.Register(month, quantities);
}

bool EntryRow::ConfirmUnusual(int month, const MonthQuantities& quantities) {
  std::vector<KeptYearTable> kept;
  for (const LedgerSession::PastYear& past : m_model.Session().PastYears()) {
    kept.push_back({YearView::YearName(past.where.year, past.where.copy).toStdString(), past.table.get()});
  }
  const std::vector<UnusualFigure> unusual = UnusualFigures(m_model.Table(), month, quantities, kept, m_format);
  if (unusual.empty()) return true;
  const auto text = [this](Quantity quantity) { return QString::fromStdString(FormatQuantity(quantity, m_format)); };
  const auto span = [&](const UsualRange& range) {
    return range.low == range.high ? text(range.low) : QStringLiteral("%1〜%2").arg(text(range.low), text(range.high));
  };
  QStringList lines;
  for (const UnusualFigure& figure : unusual) {
    QStringList known{QStringLiteral("今年のほかの月 %1").arg(span(figure.thisYear))};
    for (const UnusualFigure::Kept& past : figure.keptSameMonth) {
      known << QStringLiteral("%1の%2月 %3").arg(QString::fromStdString(past.name)).arg(month).arg(text(past.figure));
    }
    lines << QStringLiteral("「%1」の %2 は、\nいつもの %3 から大きく外れています。\n（%4）")
                 .arg(Field(figure.kind)->accessibleName(), text(figure.figure), span(figure.range),
                      known.join(QStringLiteral("、")));
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("いつもと大きく違う数量"),
                  QStringLiteral("%1月の数量に、いつもと大きく違うものがあります。\n"
                                 "打ち間違いでなければ、そのまま登録できます。")
                      .arg(month),
                  QMessageBox::NoButton, m_window);
  box.setObjectName(QStringLiteral("UnusualQuantityQuestion"));
  box.setAccessibleName(box.windowTitle());
  box.setInformativeText(lines.join(QStringLiteral("\n")));
  QPushButton* keep = box.addButton(QStringLiteral("登録する"), QMessageBox::AcceptRole);
  QPushButton* back = box.addButton(QStringLiteral("戻る"), QMessageBox::RejectRole);
  // A slip of the keyboard is what this asks about: Enter and Escape go
  // back to the figure, and registering it takes a deliberate choice.
  box.setDefaultButton(back);
  box.setEscapeButton(back);
  box.exec();
  m_window->activateWindow();
  if (box.clickedButton() == keep) return true;
  SpinEdit* field = Field(unusual.front().kind);
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  return false;
}

SpinEdit* EntryRow::Field(ResourceKind kind) const {
  return m_controls.quantityFields[static_cast<std::size_t>(ColumnOf(kind) - 1)];
}

void EntryRow::FollowChange(LedgerChange change) {
  if (change == LedgerChange::YearClosed) {
    // A new year begins in January; what was typed belonged to the year
    // closed.
    m_shownRow = 0;
    m_controls.monthBox->setCurrentIndex(0);
    RunGuarded([this] { GoToChosenMonth(); });
  } else if (const std::optional<int> month = ChosenMonth();
             month && change != LedgerChange::Reset && change != LedgerChange::Target) {
    // The fields show what was stored ("１，２３４" became "1234"); a reset
    // or a new target leaves what was typed where it is, and so does any
    // other change for a field typed and not registered.
    RunGuarded([this, row = MonthRow(*month)] { FollowMonth(row); });
  }
  MarkUnregistered();
}

void EntryRow::Refuse(ResourceKind kind, QuantityFault fault) {
  SpinEdit* field = m_controls.quantityFields[static_cast<std::size_t>(ColumnOf(kind) - 1)];
  TellRefused(QStringLiteral("「%1」の「%2」は登録できません。何も登録していません。")
                  .arg(field->accessibleName(), field->text()),
              RefusalReason(kind, fault));
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void EntryRow::RefuseOutOfOrder() {
  TellRefused(QStringLiteral("台帳の行が月の順に並んでいないため、登録できません。何も登録していません。"),
              QStringLiteral("編集メニューの「月の順に並べ直す」で並べ直してから登録してください。"));
}

void EntryRow::TellRefused(const QString& text, const QString& advice) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("登録できません"), text, QMessageBox::NoButton, m_window);
  box.setInformativeText(SentencePerLine(advice));
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  m_window->activateWindow();
}

bool EntryRow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+Enter registers from the month box as from the fields.
  if (watched == m_controls.monthBox && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier) &&
        m_controls.registerButton->isEnabled()) {
      RunGuarded([this] { Register(); });
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void EntryRow::OpenOnMonthToFill() {
  const int month = MonthToFill(m_model.Table()).value_or(1);
  if (ChosenMonth() == month) return;
  m_controls.monthBox->setCurrentIndex(month - 1);
  GoToChosenMonth();
}

void EntryRow::GoToChosenMonth() {
  StringGrid* grid = m_controls.ledgerGrid;
  const std::optional<int> month = ChosenMonth();
  if (m_keptYear != nullptr) {
    // The ledger's grid is not shown: its current row stays this year's.
    if (month) LoadMonth(MonthRow(*month));
    return;
  }
  if (month && grid->CurrentRow() != MonthRow(*month)) {
    // The grid asks LoadSelectedRow first; when that fails the row stays
    // and so does everything after this point.
    grid->SelectCell(grid->CurrentColumn(), MonthRow(*month));
    grid->ScrollToCurrentRow();
  }
  LoadMonth(grid->CurrentRow());
}

void EntryRow::LoadSelectedRow(int row) {
  // Totals rows become current without loading anything.
  if (IsMonthRow(row)) {
    if (row != m_shownRow && !MayLeaveMonth()) throw StayedPut{};
    LoadMonth(row);
    m_controls.monthBox->setCurrentIndex(row - 1);  // raises no change event
  }
}

void EntryRow::LoadMonth(int row) {
  if (m_keptYear != nullptr) {
    LoadKeptMonth(row);
    return;
  }
  for (int column = 1; column <= kResourceCount; ++column) {
    const Quantity value = CellQuantity(m_model.Table(), column, row, m_format);
    m_controls.quantityFields[static_cast<std::size_t>(column - 1)]->SetValue(value);
    m_shownCells[static_cast<std::size_t>(column - 1)] = m_model.Table().CellText(column, row);
  }
  m_shownRow = row;
}

void EntryRow::FollowMonth(int row) {
  if (row != m_shownRow || m_keptYear != nullptr) {
    LoadMonth(row);
    return;
  }
  const LedgerTable& table = m_model.Table();
  for (int column = 1; column <= kResourceCount; ++column) {
    const std::size_t k = static_cast<std::size_t>(column - 1);
    SpinEdit* field = m_controls.quantityFields[k];
    const std::string& now = table.CellText(column, row);
    const QuantityReading reading = field->Reading();
    const std::string typed = reading.quantity ? FormatQuantity(*reading.quantity, m_format) : std::string();
    // As shown before the change, or as stored by it (a registration of
    // this very month): the field follows the ledger.
    if (reading.quantity && (typed == m_shownCells[k] || typed == now)) {
      field->SetValue(CellQuantity(table, column, row, m_format));
    }
    m_shownCells[k] = now;
  }
}

bool EntryRow::HoldsTyping() const {
  if (m_keptYear != nullptr || m_shownRow == 0) return false;
  for (std::size_t k = 0; k < m_controls.quantityFields.size(); ++k) {
    const QuantityReading reading = m_controls.quantityFields[k]->Reading();
    if (!reading.quantity || FormatQuantity(*reading.quantity, m_format) != m_shownCells[k]) return true;
  }
  return false;
}

bool EntryRow::MayLeaveMonth() {
  if (!HoldsTyping()) return true;
  const int month = m_shownRow;
  {
    // The question speaks of the month whose figures were typed.
    const QSignalBlocker quiet(m_controls.monthBox);
    m_controls.monthBox->setCurrentIndex(month - 1);
  }
  MarkUnregistered();
  QMessageBox box(QMessageBox::Question, QStringLiteral("未登録の入力"),
                  QStringLiteral("%1月に入力した数量が、まだ登録されていません。").arg(month), QMessageBox::NoButton,
                  m_window);
  box.setObjectName(QStringLiteral("UnregisteredTypingQuestion"));
  box.setInformativeText(QStringLiteral("登録するか、入力を捨てるかを選んでください。\n"
                                        "「入力に戻る」で、入力を続けられます。"));
  QPushButton* registerIt = box.addButton(QStringLiteral("登録する"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("入力を捨てる"), QMessageBox::DestructiveRole);
  QPushButton* stay = box.addButton(QStringLiteral("入力に戻る"), QMessageBox::RejectRole);
  for (QPushButton* button : {registerIt, discard, stay}) button->setAccessibleName(button->text());
  box.setAccessibleName(box.windowTitle());
  // Enter and Escape keep the typing: a question answered without a look
  // never drops figures.
  box.setDefaultButton(stay);
  box.setEscapeButton(stay);
  box.exec();
  m_window->activateWindow();
  if (box.clickedButton() == registerIt) {
    Register();
    // A refusal or a figure the household went back to leaves the typing.
    return !HoldsTyping();
  }
  if (box.clickedButton() == discard) {
    LoadMonth(month);
    MarkUnregistered();
    return true;
  }
  return false;
}

void EntryRow::FollowMonthBox() {
  const std::optional<int> month = ChosenMonth();
  if (month && m_shownRow != 0 && MonthRow(*month) != m_shownRow && m_keptYear == nullptr && HoldsTyping()) {
    if (!MayLeaveMonth()) return;
    const QSignalBlocker quiet(m_controls.monthBox);
    m_controls.monthBox->setCurrentIndex(*month - 1);
  }
  GoToChosenMonth();
  MarkUnregistered();
}

void EntryRow::LoadKeptMonth(int row) {
  // A kept year is only shown: a cell no field could hold is shown as it
  // stands.
  for (int column = 1; column <= kResourceCount; ++column) {
    SpinEdit* field = m_controls.quantityFields[static_cast<std::size_t>(column - 1)];
    try {
      field->SetValue(CellQuantity(*m_keptYear, column, row, m_format));
    } catch (const ConversionError&) {
      field->SetText(QString::fromStdString(m_keptYear->CellText(column, row)));
    }
  }
}

void EntryRow::MarkUnregistered() {
  if (m_keptYear != nullptr) {
    // Nothing of a kept year is to be registered.
    for (SpinEdit* field : m_controls.quantityFields) Paint(field, FieldMark::Registered);
    return;
  }
  const std::optional<int> month = ChosenMonth();
  if (!month) return;
  // A field is registered when it shows the quantity the month holds,
  // however written ("０４３０" holds 430); a text that is no quantity never
  // is, and is marked apart: it cannot be registered as it stands.
  const LedgerTable& table = m_model.Table();
  for (int column = 1; column <= kResourceCount; ++column) {
    SpinEdit* field = m_controls.quantityFields[static_cast<std::size_t>(column - 1)];
    const std::string& stored = table.CellText(column, MonthRow(*month));
    const QuantityReading reading = field->Reading();
    if (!reading.quantity) {
      const ResourceKind kind = kResourceKinds[static_cast<std::size_t>(column - 1)];
      Paint(field, FieldMark::Unreadable, RefusalReason(kind, reading.fault));
    } else {
      const bool same = FormatQuantity(*reading.quantity, m_format) == stored;
      Paint(field, same ? FieldMark::Registered : FieldMark::Unregistered);
    }
  }
}

void EntryRow::Paint(SpinEdit* field, FieldMark mark, const QString& reason) {
  const QString description = mark == FieldMark::Registered     ? QString()
                              : mark == FieldMark::Unregistered ? QStringLiteral("未登録")
                                                                : QStringLiteral("未登録。登録できない入力です。") + reason;
  if (field->accessibleDescription() == description) return;
  const bool unreadable = mark == FieldMark::Unreadable;
  field->setProperty("unregistered", mark != FieldMark::Registered);
  field->setProperty("unreadable", unreadable);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, unreadable                      ? kUnreadableBase
                                   : mark == FieldMark::Unregistered ? kUnregisteredBase
                                                                     : kCreamBase);
  palette.setColor(QPalette::Text, unreadable ? kUnreadableText : QPalette().color(QPalette::Text));
  field->setPalette(palette);
  field->setAccessibleDescription(description);
}

void EntryRow::ShowKeptYear(const LedgerTable* keptYear) {
  const bool wasKept = m_keptYear != nullptr;
  if (!wasKept && keptYear != nullptr) {
    // What was typed for this year and not yet registered comes back when
    // this year is shown again.
    m_typedMonth = m_controls.monthBox->currentIndex();
    for (std::size_t k = 0; k < m_typed.size(); ++k) m_typed[k] = m_controls.quantityFields[k]->text();
  }
  m_keptYear = keptYear;
  const bool readOnly = keptYear != nullptr;
  // The month box stays in use: it chooses the kept year's month shown.
  for (SpinEdit* field : m_controls.quantityFields) {
    field->setReadOnly(readOnly);
    field->setButtonSymbols(readOnly ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
  }
  m_controls.registerButton->setEnabled(!readOnly);
  if (readOnly) {
    if (const std::optional<int> month = ChosenMonth()) LoadKeptMonth(MonthRow(*month));
  } else if (wasKept) {
    m_controls.monthBox->setCurrentIndex(m_typedMonth);
    for (std::size_t k = 0; k < m_typed.size(); ++k) m_controls.quantityFields[k]->SetText(m_typed[k]);
  }
  MarkUnregistered();
}

void EntryRow::ShowCompared(const ComparableYear* compared) {
  // As a meter slip prints it: in each field's tooltip, since no room
  // beside the fields is free without moving them.
  const std::optional<int> month = ChosenMonth();
  for (int k = 0; k < kResourceCount; ++k) {
    QString hint;
    if (compared != nullptr && month) {
      hint = QStringLiteral("%1 %2月: %3")
                 .arg(compared->name)
                 .arg(*month)
                 .arg(QString::fromStdString(compared->table->CellText(k + 1, MonthRow(*month))));
    }
    m_controls.quantityFields[static_cast<std::size_t>(k)]->setToolTip(hint);
  }
}

void EntryRow::SetNumberFormat(NumberFormat format, const QString& groupSeparator) {
  m_format = format;
  for (SpinEdit* field : m_controls.quantityFields) {
    field->SetDecimalSeparator(format.decimalSeparator);
    field->SetGroupSeparator(groupSeparator);
  }
}

}  // namespace nuvrel
