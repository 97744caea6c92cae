#include "model/rate_captions.h"

#include <cstddef>

#include "core/ledger_layout.h"
#include "core/rate_settings.h"

namespace nuvrel {

QString RateCaption(int number) {
  if (number < 1 || number > kRateCount) return {};
  static const char* const kGroups[] = {"C係数", "単価", "基本料金／月"};
  int group = 0;
  int kind = number;
  if (number > 15) {
    group = 2;
    kind = number - 15;
  } else if (number > 8) {
    group = 1;
    kind = number - 8;
  }
  // The resource as the settings tab's rows name it.
  return QString::fromUtf8(kGroups[group]) + QLatin1Char(' ') +
         QString::fromUtf8(kResourceNames[static_cast<std::size_t>(kind - 1)].rateCaption);
}

}  // namespace nuvrel
