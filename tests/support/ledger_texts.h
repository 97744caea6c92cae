#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel::test {

// One ledger line in the program's own form: each cell in double quotes,
// joined by commas, no line end.
std::string QuotedLine(std::initializer_list<std::string_view> cells);

// The 17 lines a freshly filled table saves as, in UTF-8.
std::vector<std::string> FreshLedgerLines();

// A ledger file's bytes: `rows` lines of 12 quoted cells, CR LF after each;
// cellAt(column, row) gives each cell's bytes as they go into the file.
std::string LedgerFileBytes(int rows, const std::function<std::string(int column, int row)>& cellAt);

}  // namespace nuvrel::test
