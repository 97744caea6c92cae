#pragma once

#include <exception>
#include <optional>

#include "core/household_reference.h"
#include "core/saving_advice.h"

namespace nuvrel {

// The figures the program ships with: the statistics of households like
// ours and the saving measures. Each file is read when something first
// needs it, never at start, and once: every later ask gets the same figures
// or the same failure without reading again, so the band, the pages and the
// paper never disagree about whether a file could be read.
class ReferenceData {
 public:
  // Each throws the failure of its read (FileError, or the parser's error
  // naming the line).
  const HouseholdReference& Statistics();
  const SavingMeasures& Measures();

 private:
  std::optional<HouseholdReference> m_statistics;
  std::exception_ptr m_statisticsFailure;
  std::optional<SavingMeasures> m_measures;
  std::exception_ptr m_measuresFailure;
};

}  // namespace nuvrel
