/*
 * Checks that the packaged udev rules grant seat access to exactly the USB identities the code
 * accepts as tools. It reads the vendor and product glob patterns from each access-rule line.
 * Then, for several vendors and every product ID, it compares a shell-style match against
 * IsAcceptedTool.
 */
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "toollink/ToolIdentity.h"

namespace otpix::platform {
namespace {

struct AccessRule {
  std::string vendorPattern;
  std::string productPattern;
};

// The rules of the packaged udev file that give the seat's user access to a USB identity.
std::vector<AccessRule> ReadAccessRules() {
  // Reached from the test data folder by going up to the packaging folder.
  std::ifstream file(OTPIX_TEST_DATA_DIR "/../../packaging/70-otpix-tools.rules");
  EXPECT_TRUE(file.is_open());
  // Only lines of exactly this form count; a rule written any other way is ignored.
  const std::regex rule(
      R"re(^ATTRS\{idVendor\}=="([^"]+)", ATTRS\{idProduct\}=="([^"]+)", TAG\+="uaccess"$)re");
  std::vector<AccessRule> rules;
  for (std::string line; std::getline(file, line);) {
    std::smatch match;
    if (std::regex_match(line, match, rule)) rules.push_back({match[1], match[2]});
  }
  return rules;
}

std::string Hex4(std::uint16_t value) {
  char text[5];
  // Lowercase and zero-padded to four digits: 0x046D gives 046d.
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

bool Granted(const std::vector<AccessRule>& rules, std::uint16_t vendor, std::uint16_t product) {
  const auto vid = Hex4(vendor);
  const auto pid = Hex4(product);
  for (const auto& rule : rules) {
    // fnmatch returns 0 on a match, and both IDs must match the same rule.
    if (fnmatch(rule.vendorPattern.c_str(), vid.c_str(), 0) == 0 &&
        fnmatch(rule.productPattern.c_str(), pid.c_str(), 0) == 0) {
      return true;
    }
  }
  return false;
}

TEST(UdevRulesTest, GrantAccessToExactlyTheAcceptedTools) {
  const auto rules = ReadAccessRules();
  ASSERT_FALSE(rules.empty());
  using namespace toollink;
  for (const std::uint16_t vendor :
       {KelvraVendorID, VXToolVendorID, AltToolVendorID, std::uint16_t{0x046D}}) {
    // A 32-bit counter, because a 16-bit one would wrap after 0xFFFF and the loop would never end.
    for (std::uint32_t product = 0; product <= 0xFFFF; ++product) {
      const auto pid = static_cast<std::uint16_t>(product);
      // ASSERT stops at the first mismatch instead of logging up to 65536 failures.
      ASSERT_EQ(Granted(rules, vendor, pid), IsAcceptedTool(vendor, pid))
          << Hex4(vendor) << ":" << Hex4(pid);
    }
  }
}

}  // namespace
}  // namespace otpix::platform
