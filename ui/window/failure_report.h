#pragma once

#include <exception>
#include <functional>

namespace nuvrel {

// Where every failure of the window goes. The application installs the one
// message as the sink at start-up; widgets only ever call ReportFailure and
// know nothing of who listens.
using FailureSink = std::function<void(std::exception_ptr failure)>;

// Installs the sink; an empty one restores the default, which shows the
// failure message, so that a failure is never lost for want of a sink.
void SetFailureSink(FailureSink sink);

// Hands a failure to the sink. `failure` is the exception being handled
// when called from a catch block; it may be null where the failure is a
// state found rather than an exception caught.
void ReportFailure(std::exception_ptr failure = std::current_exception());

}  // namespace nuvrel
