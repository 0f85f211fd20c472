/*
 * Checks the digest field rules. DigestExpected says whether a version file field asks for a check
 * at all, and DigestMatches compares an expected hex digest with a computed one.
 */
#include <gtest/gtest.h>

#include "webupdate/Digest.h"

namespace otpix::webupdate {
namespace {

TEST(DigestTest, EmptyOrTempFieldMeansNoDigest) {
  // Only an empty field or lower-case "temp" means no digest, so "TEMP" still asks for one.
  EXPECT_FALSE(DigestExpected(""));
  EXPECT_FALSE(DigestExpected("temp"));
  EXPECT_TRUE(DigestExpected("TEMP"));
  EXPECT_TRUE(DigestExpected("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(DigestTest, DigestsCompareWithoutRegardToCase) {
  struct Case {
    const char* expected;
    const char* actual;
    bool matches;
  };
  // Equal strings are not enough: 31 characters, a trailing space, a non-hex letter, "temp" or an
  // empty field fail even when both sides are the same. A 32-character hex digest matches in
  // either case.
  const Case cases[] = {
      {"d41d8cd98f00b204e9800998ecf8427e", "D41D8CD98F00B204E9800998ECF8427E", true},
      {"D41D8CD98F00B204E9800998ECF8427E", "d41d8cd98f00b204e9800998ecf8427e", true},
      {"d41d8cd98f00b204e9800998ecf8427e", "d41d8cd98f00b204e9800998ecf8427f", false},
      {"d41d8cd98f00b204e9800998ecf8427", "d41d8cd98f00b204e9800998ecf8427", false},
      {"d41d8cd98f00b204e9800998ecf8427e ", "d41d8cd98f00b204e9800998ecf8427e ", false},
      {"g41d8cd98f00b204e9800998ecf8427e", "g41d8cd98f00b204e9800998ecf8427e", false},
      {"temp", "temp", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigestMatches(c.expected, c.actual), c.matches) << c.expected << " " << c.actual;
  }
}

}  // namespace
}  // namespace otpix::webupdate
