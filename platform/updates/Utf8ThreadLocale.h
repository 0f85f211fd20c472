#pragma once

#include <locale.h>

namespace otpix::platform {

// For as long as the object lives, the calling thread alone takes its character set from UTF-8
// (the process's locale and every other thread stay as they are). libarchive hands out entry
// names in the calling thread's character set, and the C locale (the command line's) has no room
// for names outside ASCII: under this, the window and the command line read the same names.
class Utf8ThreadLocale {
 public:
  Utf8ThreadLocale();
  ~Utf8ThreadLocale();
  Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
  Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace otpix::platform
