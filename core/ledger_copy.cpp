#include "core/ledger_copy.h"

#include <string_view>

namespace nuvrel {
namespace {

void AppendTextField(std::string& out, std::string_view text) {
  if (text.find_first_of("\t\r\n") == std::string_view::npos && !text.starts_with('"')) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// The heading line is row 0 with its corner left empty: the grid shows no
// corner cell.
std::string_view FieldText(const LedgerTable& table, int column, int row) {
  return column == 0 && row == 0 ? std::string_view() : std::string_view(table.CellText(column, row));
}

}  // namespace

std::string LedgerRowsAsText(const LedgerTable& table, std::span<const int> rows) {
  std::string out;
  const auto appendLine = [&](int row) {
    for (int column = 0; column < kLedgerColumns; ++column) {
      if (column > 0) out += '\t';
      AppendTextField(out, FieldText(table, column, row));
    }
  };
  appendLine(0);
  for (int row : rows) {
    out += '\n';
    appendLine(row);
  }
  return out;
}

std::string LedgerRowsAsHtml(const LedgerTable& table, std::span<const int> rows) {
  // Without the charset a pasting program may take the bytes for Latin-1.
  std::string out = "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"></head>"
                    "<body><table>\n";
  const auto appendLine = [&](int row) {
    out += "<tr>";
    for (int column = 0; column < kLedgerColumns; ++column) {
      const bool heading = row == 0 || column == 0;
      out += heading ? "<th>" : "<td>";
      AppendHtmlEscaped(out, FieldText(table, column, row));
      out += heading ? "</th>" : "</td>";
    }
    out += "</tr>\n";
  };
  appendLine(0);
  for (int row : rows) appendLine(row);
  out += "</table></body></html>\n";
  return out;
}

}  // namespace nuvrel
