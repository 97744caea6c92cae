/*
 * Gives a dialog its two closing buttons: each button's role decides which signal the box emits,
 * and that signal ends the dialog as accepted or rejected.
 */
#include "ui/dialogs/dialog_answers.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace nuvrel {

void AddAnswers(QDialog* dialog, QBoxLayout* layout, const QString& accept, const QString& reject,
                DefaultAnswer byDefault) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* yes = buttons->addButton(accept, QDialogButtonBox::AcceptRole);
  QPushButton* no = buttons->addButton(reject, QDialogButtonBox::RejectRole);
  yes->setAccessibleName(yes->text());
  no->setAccessibleName(no->text());
  (byDefault == DefaultAnswer::Accept ? yes : no)->setDefault(true);
  layout->addWidget(buttons);
  // Connected to the box, not to the buttons, so the roles given above decide the outcome.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

}  // namespace nuvrel
