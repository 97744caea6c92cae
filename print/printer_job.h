#pragma once

#include "print/print_job.h"

class QPrinter;

namespace nuvrel {

// Prints the job on `printer`: its paper and full-page setting first, then
// its painting. Answers what the painting answered.
bool PrintOn(QPrinter& printer, const PrintJob& job);

}  // namespace nuvrel
