// The file name offered for a saved chart.

#include <gtest/gtest.h>

#include <QString>

#include "ui/texts/export_name.h"

namespace nuvrel {
namespace {

TEST(ExportFileName, MadeSafeForAnyFileSystem) {
  const struct {
    const char* prefix;
    const char* title;
    const char* suffix;
    const char* expected;
  } cases[] = {
      // The four charts of the ledger.
      {"2026年", "年間　C/CO2　排出量(kg)", "png", "2026年_年間_C_CO2_排出量(kg).png"},
      {"2026年", "種類別CO2排出量(kg)", "png", "2026年_種類別CO2排出量(kg).png"},
      {"2026年", "年間　金額(円)", "pdf", "2026年_年間_金額(円).pdf"},
      {"2026年", "種類別金額", "png", "2026年_種類別金額.png"},
      // Every character a file system refuses, alone and in runs.
      {"", "a/b\\c:d*e?f\"g<h>i|j", "png", "a_b_c_d_e_f_g_h_i_j.png"},
      {"", "a/\\:*?\"<>|b", "png", "a_b.png"},
      {"", "a\tb\nc\x01\x7f" "d", "png", "a_b_c_d.png"},
      {"", "a　　 　b", "png", "a_ _b.png"},
      {"", "a__b", "png", "a_b.png"},
      // Nothing "_" or "." at either end, where some systems drop or hide it.
      {"", "..hidden", "png", "hidden.png"},
      {"", "/title/", "png", "title.png"},
      {"", "title.", "png", "title.png"},
      {"_2026年_", "_x_", "png", "2026年_x.png"},
      {"", "a.b", "png", "a.b.png"},
      // Without a prefix, and with nothing usable at all.
      {"", "種類別金額", "png", "種類別金額.png"},
      {"2026年", "", "png", "2026年.png"},
      {"", "", "png", "グラフ.png"},
      {"", "/:*", "pdf", "グラフ.pdf"},
      {"", "..", "png", "グラフ.png"},
      // Ordinary spaces and other punctuation are kept.
      {"", "C (kg), 2026", "png", "C (kg), 2026.png"},
      {"2026年", "種類別金額", "", "2026年_種類別金額"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportFileName(QString::fromUtf8(c.prefix), QString::fromUtf8(c.title), QString::fromUtf8(c.suffix)),
              QString::fromUtf8(c.expected))
        << c.prefix << " | " << c.title;
  }
}

}  // namespace
}  // namespace nuvrel
