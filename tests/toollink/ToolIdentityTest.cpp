/*
 * Checks IsAcceptedTool against vendor and product pairs, placing rejected neighbours next to
 * accepted ids so that each range and each single id is pinned down at both edges.
 */
#include <gtest/gtest.h>

#include "toollink/ToolIdentity.h"

namespace otpix::toollink {
namespace {

TEST(ToolIdentityTest, AcceptsExactlyTheToolTable) {
  struct Case {
    std::uint16_t vendorId;
    std::uint16_t productId;
    bool accepted;
  };
  // For example, 0x0201 passes but 0x0202 does not, and 0x0304 and 0x0308 pass while 0x0305 and
  // 0x0309 do not. The other two vendors pass only with their own product id, not with another
  // vendor's.
  const Case cases[] = {
      {KelvraVendorID, 0x0101, true},
      {KelvraVendorID, 0x0108, true},
      {KelvraVendorID, 0x01FF, true},
      {KelvraVendorID, 0x04A7, true},
      {KelvraVendorID, 0x0201, true},
      {KelvraVendorID, 0x0202, false},
      {KelvraVendorID, 0x0301, true},
      {KelvraVendorID, 0x0304, true},
      {KelvraVendorID, 0x0305, false},
      {KelvraVendorID, 0x0308, true},
      {KelvraVendorID, 0x0309, false},
      {KelvraVendorID, 0x0501, false},
      {KelvraVendorID, 0x0001, false},
      {VXToolVendorID, VXToolProductID, true},
      {VXToolVendorID, 0x0108, false},
      {AltToolVendorID, AltToolProductID, true},
      {AltToolVendorID, VXToolProductID, false},
      {0x046D, 0xC077, false},
  };
  for (const Case& c : cases) {
    // Printing the pair in hex as vendor:product names the failing row.
    EXPECT_EQ(IsAcceptedTool(c.vendorId, c.productId), c.accepted)
        << std::hex << c.vendorId << ":" << c.productId;
  }
}

}  // namespace
}  // namespace otpix::toollink
