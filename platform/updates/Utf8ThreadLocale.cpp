/*
 * Installs a C.UTF-8 LC_CTYPE locale on the calling thread and restores the previous one on
 * destruction; if C.UTF-8 is unavailable, nothing changes.
 */
#include "platform/updates/Utf8ThreadLocale.h"

namespace otpix::platform {

Utf8ThreadLocale::Utf8ThreadLocale()
    : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
  if (utf8_ != static_cast<locale_t>(0)) previous_ = uselocale(utf8_);
}

Utf8ThreadLocale::~Utf8ThreadLocale() {
  if (utf8_ == static_cast<locale_t>(0)) return;
  uselocale(previous_);
  freelocale(utf8_);
}

}  // namespace otpix::platform
