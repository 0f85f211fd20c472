// The RAM image: any Intel HEX text fills the image without reaching past it.
#include <string_view>

#include "devicedata/RamImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  otpix::devicedata::RamImage image;
  otpix::devicedata::LoadRamImage(image, 0xFF,
                                  std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
