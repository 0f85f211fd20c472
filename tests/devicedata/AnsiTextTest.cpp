/*
 * Checks AnsiToUtf8 and Utf8ToAnsi against a table of Windows-1252 bytes and their UTF-8 forms, in
 * both directions. It also checks that every byte value survives a round trip, and that text the
 * code page cannot hold, or malformed UTF-8, turns into question marks.
 */
#include <gtest/gtest.h>

#include "devicedata/AnsiText.h"

namespace otpix::devicedata {
namespace {

TEST(AnsiTextTest, ConvertsWindows1252BothWays) {
  struct Case {
    const char* ansi;
    const char* utf8;
  };
  const Case cases[] = {
      {"Gain \xB1"
       "2 dB",
       "Gain ±2 dB"},
      {"pF\xB2", "pF²"},
      {"Kelvra\x92s", "Kelvra’s"},
      {"\x80\x85\x9F\xFF", "€…Ÿÿ"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
  }
}

TEST(AnsiTextTest, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // All 255 non-zero byte values.
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiTextTest, WhatTheCodePageLacksBecomesQuestionMarks) {
  // Each character the code page lacks becomes one '?', whether its UTF-8 form takes three bytes
  // or four.
  EXPECT_EQ(Utf8ToAnsi("a\u6F22b\U0001F600c"), "a?b?c");
  // Malformed: a lone continuation byte, a cut sequence, an overlong form.
  EXPECT_EQ(Utf8ToAnsi("\x80x\xC3"), "?x?");
  // The overlong form yields one '?' for each of its two bytes, not one for the sequence.
  EXPECT_EQ(Utf8ToAnsi("\xC0\xB1"), "??");
}

}  // namespace
}  // namespace otpix::devicedata
