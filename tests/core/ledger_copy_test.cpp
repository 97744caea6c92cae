#include "core/ledger_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

constexpr const char* kHeadingLine =
    "\t電力(kwh)\t上水道(m3)\t都市ガス(m3)\tLPガス(m3)\tガソリン(L)\t軽油(L)\t灯油(L)\tゴミ(45L袋)\tC計(kg)\tCO2計(kg)\t"
    "金額(円)";

LedgerTable Filled() {
  LedgerTable table;
  table.FillInitial();
  return table;
}

TEST(LedgerCopyText, HeadingsThenEachRowInTheOrderGiven) {
  LedgerTable table = Filled();
  table.SetCellText(1, 3, "12.5");
  table.SetCellText(2, 3, "3,25");  // a comma locale's decimal, as the cell holds it
  table.SetCellText(11, 3, "1234567");
  table.SetCellText(0, 0, "corner");  // never shown, never copied
  const struct {
    const char* what;
    std::vector<int> rows;
    std::string text;
  } cases[] = {
      {"no row", {}, kHeadingLine},
      {"one row",
       {3},
       std::string(kHeadingLine) + "\n３月\t12.5\t3,25\t0\t0\t0\t0\t0\t0\t0\t0\t1234567"},
      {"two rows, as given",
       {16, 1},
       std::string(kHeadingLine) + "\n金額\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n１月\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"},
  };
  for (const auto& c : cases) EXPECT_EQ(LedgerRowsAsText(table, c.rows), c.text) << c.what;
}

TEST(LedgerCopyText, FieldsThatWouldBreakTheLinesGoQuoted) {
  const struct {
    const char* cell;
    const char* field;
  } cases[] = {
      {"a\tb", "\"a\tb\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"\"quoted\" start", "\"\"\"quoted\"\" start\""},
      {"inner \"quote\"", "inner \"quote\""},  // only a leading quote starts a quoted field
      {"", ""},
  };
  for (const auto& c : cases) {
    LedgerTable table = Filled();
    table.SetCellText(0, 2, c.cell);
    const std::string text = LedgerRowsAsText(table, std::vector<int>{2});
    EXPECT_EQ(text.substr(text.find('\n') + 1), std::string(c.field) + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0") << c.cell;
  }
}

TEST(LedgerCopyHtml, TheSameCellsAsATableWithHeadingCells) {
  LedgerTable table = Filled();
  table.SetCellText(4, 7, "<1&2>\"");
  const std::string html = LedgerRowsAsHtml(table, std::vector<int>{7});
  EXPECT_TRUE(html.starts_with("<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"))
      << html;
  EXPECT_NE(html.find("<tr><th></th><th>電力(kwh)</th><th>上水道(m3)</th>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><th>７月</th><td>0</td><td>0</td><td>0</td><td>&lt;1&amp;2&gt;&quot;</td><td>0</td>"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("１月"), std::string::npos) << "only the rows asked for";
  EXPECT_TRUE(html.ends_with("</table></body></html>\n"));
}

}  // namespace
}  // namespace nuvrel
