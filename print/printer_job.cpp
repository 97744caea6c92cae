#include "print/printer_job.h"

#include <QPrinter>

namespace nuvrel {

bool PrintOn(QPrinter& printer, const PrintJob& job) {
  if (job.layout) printer.setPageLayout(*job.layout);
  if (job.fullPage) printer.setFullPage(true);
  return job.paint(printer);
}

}  // namespace nuvrel
