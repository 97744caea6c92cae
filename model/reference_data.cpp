#include "model/reference_data.h"

#include "storage/household_reference_file.h"
#include "storage/saving_measures_file.h"

namespace nuvrel {
namespace {

template <typename Figures, typename Read>
const Figures& ReadOnce(std::optional<Figures>& figures, std::exception_ptr& failure, Read read) {
  if (failure) std::rethrow_exception(failure);
  if (!figures) {
    try {
      figures = read();
    } catch (...) {
      failure = std::current_exception();
      throw;
    }
  }
  return *figures;
}

}  // namespace

const HouseholdReference& ReferenceData::Statistics() {
  return ReadOnce(m_statistics, m_statisticsFailure, [] { return LoadHouseholdReference(HouseholdReferencePath()); });
}

const SavingMeasures& ReferenceData::Measures() {
  return ReadOnce(m_measures, m_measuresFailure, [] { return LoadSavingMeasures(SavingMeasuresPath()); });
}

}  // namespace nuvrel
