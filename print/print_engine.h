#pragma once

#include <QString>
#include <QtPlugin>

#include "print/print_job.h"

class QWidget;

namespace nuvrel {

// What the print module offers: the printer and its dialogs. The module is
// the only code that links Qt's print support, which the program loads when
// something is first printed, not at every start.
class PrintEngine {
 public:
  enum class Outcome { Cancelled, Printed, Failed };

  virtual ~PrintEngine() = default;
  // Asks for a printer in the print dialog over `parent` (titled `title`,
  // or Qt's own title when it is empty) and prints the job once the user
  // accepts.
  virtual Outcome Print(QWidget* parent, const QString& title, const PrintJob& job) = 0;
  // Shows the job in a print preview over `parent`, which paints it as often
  // as it needs and may print it.
  virtual void Preview(QWidget* parent, const QString& title, const PrintJob& job) = 0;
};

}  // namespace nuvrel

#define NUVREL_PRINT_ENGINE_IID "org.nuvrel.PrintEngine/1"
Q_DECLARE_INTERFACE(nuvrel::PrintEngine, NUVREL_PRINT_ENGINE_IID)
