#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// The files kept beside the ledger co2.csv are named after it alike: kept
// years "co2-2025.csv", dated backups "co2-2026-12-16-0930.csv". After
// "co2-" comes a stem that says which year or minute, then, for a further
// copy of the same stem, "-N" (N from 2, never with a leading zero), then
// ".csv".

// "co2-<stem>.csv" for copy 1, "co2-<stem>-<copy>.csv" from copy 2 on.
std::string Co2FileName(std::string_view stem, int copy);

struct Co2FileNameParts {
  std::string_view stem;  // a view into the name split
  int copy;               // 1 for a name without "-N"
};

// The stem and copy of `name` when it is exactly "co2-", a stem of
// `stemLength` characters, an optional "-N" with N from 2, in at most nine
// digits and without a leading zero, and ".csv"; nothing otherwise. What
// the stem holds is the caller's to check.
std::optional<Co2FileNameParts> SplitCo2FileName(std::string_view name, std::size_t stemLength);

// Beside such a file lie its month records and its target, named after it
// with kMonthRecordsNameEnd or kYearTargetNameEnd in place of ".csv":
// "co2-2026-months.csv", "co2-2026-12-16-0930-target.txt". The name of the
// file `name` lies beside in that way ("co2-2026.csv"); nothing when `name`
// ends in neither. Whether that is a kept year's or a backup's is the
// caller's to check.
std::optional<std::string> CompanionOwnerName(std::string_view name);

}  // namespace nuvrel
