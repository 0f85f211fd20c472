/*
 * Feeds ParseVersionFile whole bodies and checks what it reads: whether a marked block was found,
 * which records survive and in what order, and how many messages were raised. Body wraps a header
 * and records in junk and adds a second marked block after the first VEND, which the expected
 * results never include. Table cases run through one parameterized test, each named after its
 * case, and two plain tests check the order of the fields and IsPlainName.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "webupdate/VersionFile.h"

namespace otpix::webupdate {
namespace {

using ::testing::ElementsAreArray;

// The program's own record with all seven fields: name, app name, version, https link, a
// description with #10, a 32-character mixed-case digest and a last field "x".
constexpr const char* kOwn =
    "Kelvra_Otpix~Kelvra Otpix~V1.2.0.0~https://example.test/otpix.zip~New#10chips~"
    "0123456789abcdef0123456789ABCDEF~x~";
// The tool's record with an empty description, digest "temp" and an empty seventh field.
constexpr const char* kReflash =
    "Kelvra_Reflash~Kelvra Reflash~V2.0.0.0~https://example.test/reflash.zip~~temp~~";

// The header holds the record count and fields per record, e.g. "2~7~".
std::string Body(const std::string& header, const std::string& records) {
  return "<html>junk VSTART" + header + records + "VEND trailing VSTART 9~9~VEND</html>";
}

struct FileCase {
  const char* name;
  std::string body;
  bool read;
  std::vector<std::string> regNames;
  // The number of messages ParseVersionFile raised, one per refused record in these cases.
  std::size_t messages;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class VersionFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(VersionFileTest, OffersTheRecordsThatPassTheChecks) {
  const FileCase& c = GetParam();
  const VersionFileContents contents = ParseVersionFile(c.body);
  EXPECT_EQ(contents.read, c.read);
  std::vector<std::string> names;
  for (const UpdateRecord& record : contents.records) names.push_back(record.RegName);
  EXPECT_THAT(names, ElementsAreArray(c.regNames));
  EXPECT_EQ(contents.messages.size(), c.messages);
}

// What an unreadable body yields: read false and only the program's own name, so it can still be
// offered.
const std::vector<std::string> kFallback{"Kelvra_Otpix"};

// The own record always comes first, even when the body has it second. A width of 9 steps past the
// two extra fields of the first record, the record count limits reading, and a huge count
// allocates nothing. Each refused record (a path-like name, the updates file's name, http or
// missing link, a second own record) adds one message while the rest are kept. Missing markers, a
// non-numeric or signed count, or fewer than seven fields per record give the fallback.
INSTANTIATE_TEST_SUITE_P(
    Files, VersionFileTest,
    ::testing::Values(
        FileCase{"OwnRecordFirst",
                 Body("2~7~", std::string(kOwn) + kReflash),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 0},
        FileCase{"OwnRecordMovedToTheFront",
                 Body("2~7~", std::string(kReflash) + kOwn),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 0},
        FileCase{"LineFeedsRemovedAndBlanksAroundCounts",
                 Body("\r\n2\r~\n7~", std::string(kReflash) + "\n" + kOwn),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 0},
        FileCase{"WiderRecordsAreSteppedByTheirWidth",
                 Body("2~9~",
                      "Kelvra_Tool~T~V1.0.0.0~https://e.test/t~~~~extra~more~" + std::string(kOwn)),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Tool"},
                 0},
        FileCase{"RecordCountLimitsTheRecords",
                 Body("1~7~", std::string(kOwn) + kReflash),
                 true,
                 {"Kelvra_Otpix"},
                 0},
        FileCase{"LastRecordWithoutTrailingSeparator",
                 Body("2~7~", std::string(kOwn) + "Kelvra_Last~L~V1.0.0.0~https://e.test/l~~~"),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Last"},
                 0},
        FileCase{"IncompleteLastRecordIsNotRead",
                 Body("2~7~", std::string(kOwn) + "Kelvra_Cut~C~V1.0.0.0"),
                 true,
                 {"Kelvra_Otpix"},
                 0},
        FileCase{"HugeRecordCountAllocatesNothing",
                 Body("2000000000~7~", std::string(kOwn) + kReflash),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 0},
        FileCase{"HugeFieldCountFindsOnlyTheFirstBlock",
                 Body("2000000000~999999999999999999~", std::string(kOwn) + kReflash),
                 true,
                 {"Kelvra_Otpix"},
                 0},
        FileCase{"OwnNameOnlyMatchedAtRecordStarts",
                 Body("1~7~", "Kelvra_Tool~Kelvra_Otpix~V1.0.0.0~https://e.test/t~~~~"),
                 true,
                 {},
                 0},
        FileCase{"BadNameSkippedOthersKept",
                 Body("3~7~", "../../etc~Evil~V9.0.0.0~https://e.test/e~~~~" + std::string(kOwn) +
                                  kReflash),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 1},
        FileCase{"NameOfTheUpdatesFolderFileSkipped",
                 Body("3~7~", "Updates.INI~Ini~V9.0.0.0~https://e.test/e~~~~" + std::string(kOwn) +
                                  kReflash),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 1},
        FileCase{"PlainHttpLinkRefused",
                 Body("2~7~", std::string(kOwn) + "Kelvra_Old~O~V2.0.0.0~http://e.test/o~~~~"),
                 true,
                 {"Kelvra_Otpix"},
                 1},
        FileCase{"VersionWithoutLinkRefused",
                 Body("2~7~", std::string(kOwn) + "Kelvra_Bare~B~V2.0.0.0~~~~~"),
                 true,
                 {"Kelvra_Otpix"},
                 1},
        FileCase{"BadOwnRecordLeavesTheOthers",
                 Body("2~7~", "Kelvra_Otpix~Kelvra Otpix~V9.0.0.0~ftp://e.test/o~~~~" +
                                  std::string(kReflash)),
                 true,
                 {"Kelvra_Reflash"},
                 1},
        FileCase{"OwnNameTwiceOffersTheFirstOnly",
                 Body("3~7~", std::string(kOwn) + kReflash + kOwn),
                 true,
                 {"Kelvra_Otpix", "Kelvra_Reflash"},
                 1},
        FileCase{"NoMarkersFallsBack", std::string(kOwn), false, kFallback, 0},
        FileCase{"EndMarkerBeforeTheStartIsPassedOver",
                 "VEND " + Body("2~7~", kOwn),
                 true,
                 {"Kelvra_Otpix"},
                 0},
        FileCase{"NonNumericCountFallsBack", Body("two~7~", kOwn), false, kFallback, 0},
        FileCase{"SignedCountFallsBack", Body("-1~7~", kOwn), false, kFallback, 0},
        FileCase{"TooFewFieldsPerRecordFallsBack", Body("1~6~", kOwn), false, kFallback, 0},
        FileCase{"ZeroFieldsPerRecordFallsBack", Body("1~0~", kOwn), false, kFallback, 0},
        FileCase{"EmptyMarkedTextFallsBack", Body("", ""), false, kFallback, 0}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(VersionFileFieldsTest, SevenFieldsFillTheRecordInOrder) {
  // The header reads as one record of seven fields, so the own record fills every field.
  const VersionFileContents contents = ParseVersionFile(Body("1~7~", kOwn));
  ASSERT_EQ(contents.records.size(), 1u);
  const UpdateRecord& own = contents.records[0];
  EXPECT_EQ(own.AppName, "Kelvra Otpix");
  EXPECT_EQ(own.WebVersion, "V1.2.0.0");
  EXPECT_EQ(own.WebLink, "https://example.test/otpix.zip");
  // The description keeps "#10" as written; turning it into a line break is left to the menu's
  // Description.
  EXPECT_EQ(own.Exstra1, "New#10chips");
  EXPECT_EQ(own.Exstra2, "0123456789abcdef0123456789ABCDEF");
  EXPECT_EQ(own.Exstra3, "x");
}

TEST(VersionFileFieldsTest, PlainNamesAreLettersDigitsAndUnderscoreDotDash) {
  // Plain names use only letters, digits, underscore, dot and dash, and are neither empty nor "."
  // or "..".
  for (const char* name : {"Kelvra_Otpix", "a.b-c_9", "X"}) EXPECT_TRUE(IsPlainName(name)) << name;
  // Separators of either kind, blanks, colons, control characters and non-ASCII letters each make
  // a name not plain.
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "a b", "a:b", "Kelvra\rOtpix", "é"}) {
    EXPECT_FALSE(IsPlainName(name)) << name;
  }
}

}  // namespace
}  // namespace otpix::webupdate
