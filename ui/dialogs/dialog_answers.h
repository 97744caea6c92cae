#pragma once

#include <QString>

class QBoxLayout;
class QDialog;

namespace nuvrel {

// Which answer Enter gives.
enum class DefaultAnswer { Accept, Reject };

// A question's two answers at its foot: `accept` and `reject` the cancel
// answer, each named for screen readers by its caption; `accept` is the
// default unless the question asks for care.
void AddAnswers(QDialog* dialog, QBoxLayout* layout, const QString& accept, const QString& reject,
                DefaultAnswer byDefault = DefaultAnswer::Accept);

}  // namespace nuvrel
