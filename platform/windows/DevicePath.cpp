/*
 * Pulls the USB vendor and product IDs out of a HID interface path by finding each marker without
 * regard to letter case and parsing the four hexadecimal digits after it, then checks the pair
 * against the tool list.
 */
#include "platform/windows/DevicePath.h"

#include <algorithm>

#include "toollink/ToolIdentity.h"

namespace otpix::platform::windows {
namespace {

constexpr std::size_t kIdDigits = 4;

wchar_t Lower(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

std::optional<unsigned> HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return static_cast<unsigned>(c - L'0');
  const wchar_t lower = Lower(c);
  if (lower >= L'a' && lower <= L'f') return static_cast<unsigned>(lower - L'a' + 10);
  return std::nullopt;
}

// The four hexadecimal digits after the first `marker` ("vid_"), compared without letter case.
std::optional<std::uint16_t> IdAfter(std::wstring_view path, std::wstring_view marker) {
  // Lower folds only A to Z, so the marker match ignores case for ASCII letters alone.
  const auto sameLetter = [](wchar_t a, wchar_t b) { return Lower(a) == Lower(b); };
  const auto found =
      std::search(path.begin(), path.end(), marker.begin(), marker.end(), sameLetter);
  if (found == path.end()) return std::nullopt;
  const auto digits = path.substr(static_cast<std::size_t>(found - path.begin()) + marker.size());
  // A marker with fewer than four characters after it carries no ID; characters past the fourth,
  // such as "&pid_", are ignored.
  if (digits.size() < kIdDigits) return std::nullopt;
  unsigned value = 0;
  for (const wchar_t c : digits.substr(0, kIdDigits)) {
    const auto digit = HexDigit(c);
    if (!digit) return std::nullopt;
    // For "2F6b" this gives ((2*16+15)*16+6)*16+11 = 12139, which is 0x2f6b.
    value = value * 16 + *digit;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<UsbIds> UsbIdsInPath(std::wstring_view path) {
  const auto vendor = IdAfter(path, L"vid_");
  const auto product = IdAfter(path, L"pid_");
  // Both IDs are required; a path naming only one yields none.
  if (!vendor || !product) return std::nullopt;
  return UsbIds{*vendor, *product};
}

bool IsToolPath(std::wstring_view path) {
  const auto ids = UsbIdsInPath(path);
  return ids && toollink::IsAcceptedTool(ids->vendorId, ids->productId);
}

}  // namespace otpix::platform::windows
