#pragma once

#include <utility>

#include "ui/window/failure_report.h"

namespace nuvrel {

// Thrown where the user chose to stay where they were (a question before
// leaving a month answered "入力に戻る"): the handler did not complete, and
// there is nothing to report.
struct StayedPut {};

// Runs one of our handlers where Qt calls us from inside itself: a failure
// must not unwind through Qt's own code, so it is reported here and the
// caller learns that the handler did not complete.
template <typename Handler>
bool RunGuarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (const StayedPut&) {
    return false;
  } catch (...) {
    ReportFailure(std::current_exception());
    return false;
  }
}

}  // namespace nuvrel
