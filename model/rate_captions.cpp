#include "model/rate_captions.h"

#include "core/rate_settings.h"

namespace nuvrel {

QString RateCaption(int number) { return QString::fromStdString(RateCaptionText(number)); }

}  // namespace nuvrel
