#pragma once

#include <QString>

class QBoxLayout;
class QDialog;

namespace nuvrel {

// A question's two answers at its foot: `accept` the default, `reject` the
// cancel answer, each named for screen readers by its caption.
void AddAnswers(QDialog* dialog, QBoxLayout* layout, const QString& accept, const QString& reject);

}  // namespace nuvrel
