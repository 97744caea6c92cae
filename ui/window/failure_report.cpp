/*
 * Passes failures to one sink shared by the program, or shows the failure message while there is
 * none.
 */
#include "ui/window/failure_report.h"

#include "ui/texts/failure_detail.h"
#include "ui/dialogs/failure_message.h"

namespace nuvrel {
namespace {

FailureSink& Sink() {
  // Built on first use, and empty until SetFailureSink fills it.
  static FailureSink sink;
  return sink;
}

}  // namespace

void SetFailureSink(FailureSink sink) { Sink() = std::move(sink); }

void ReportFailure(std::exception_ptr failure) {
  if (Sink()) {
    Sink()(std::move(failure));
  } else {
    ShowFailureMessage(FailureDetail(failure));
  }
}

}  // namespace nuvrel
