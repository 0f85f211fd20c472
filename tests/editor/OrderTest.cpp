/*
 * Tests the order number, built from the device name, the fuse string, a package code and a bulk
 * code, and the order export file. The export file holds five CRLF-ended lines, then "CRC#" and
 * four hex digits of the CRC-16/CCITT-FALSE of every byte before them. A failed write shows an
 * error box and leaves the target alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "EditorTestSupport.h"
#include "editor/Crc16.h"
#include "editor/OrderExport.h"
#include "editor/PlatformInfo.h"

namespace otpix::editor {
namespace {

using testing::EditorFixture;
using testing::kKsc432;
using testing::ReadWholeFile;

// By default the first package ("SO") and the first bulk entry ("R") are chosen.
TEST(OrderNumber, PackageAndBulkChoicesFormThePartNumber) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  OrderNumber& order = f.editor.Order();
  EXPECT_EQ(order.BulkItems(), (devicedata::StringList{"Reel", "Tube"}));
  EXPECT_EQ(order.PartNumber(), "KSC432 000080 SO R");
  order.BulkChanged(1);
  EXPECT_EQ(order.PartNumber(), "KSC432 000080 SO T");
  // The second package has the single bulk entry "Reel", which is chosen at once.
  order.PackageChanged(1);  // a single bulk entry "Reel" is chosen at once
  EXPECT_EQ(order.PartNumber(), "KSC432 000080 TS R");
  EXPECT_EQ(order.PackageIndex(), 1);
  // With no package, both codes are empty, but their separating spaces stay, so the part number
  // ends in two spaces.
  order.PackageChanged(std::nullopt);
  EXPECT_EQ(order.PartNumber(), "KSC432 000080  ");
  EXPECT_EQ(order.PackageIndex(), std::nullopt);
  EXPECT_TRUE(order.BulkItems().empty());
  // The part number follows each change of the fuse string made by the panel.
  f.Choose("Output Logic", "Active Low");
  EXPECT_EQ(order.PartNumber(), "KSC432 000081  ");
}

TEST(OrderNumber, OnlyAFuseStringOfTheFamilysWidthFormsAPartNumber) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  // Five digits do not fit the six-digit width of KSC432, so the last valid fuse string stays in
  // the part number.
  f.editor.Box().SetText("00008");
  EXPECT_EQ(f.editor.Order().PartNumber(), "KSC432 000080 SO R");
  f.editor.Box().SetText("00A082");
  EXPECT_EQ(f.editor.Order().PartNumber(), "KSC432 00A082 SO R");
}

TEST(OrderNumber, KSC510WarnsAboutI2cWithResetIndication) {
  struct Case {
    const char* fuseString;
    bool warns;
  };
  const devicedata::TPackaging packaging;
  // A seven-digit string is not a valid KSC510 fuse string and gives no warning.
  for (const Case& c : {Case{"00160000", true}, Case{"00870000", true}, Case{"00060000", false},
                        Case{"00120000", false}, Case{"0016000", false}}) {
    testing::ScriptedUi ui;
    OrderNumber order(ui, packaging);
    order.SetDevice({families::Family::KSC510, true, "KSC510"}, "KSC510");
    order.FuseStringChanged(c.fuseString);
    EXPECT_EQ(ui.boxes.size(), c.warns ? 1u : 0u) << c.fuseString;
  }
  testing::ScriptedUi ui;
  OrderNumber order(ui, packaging);
  // The same fuse string on a KSC514 gives no warning, so only KSC510 warns.
  order.SetDevice({families::Family::KSC514, true, "KSC514"}, "KSC514");
  order.FuseStringChanged("00160000");
  EXPECT_TRUE(ui.boxes.empty());
}

class ExportTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  std::filesystem::path folder = temp.path;
};

TEST_F(ExportTest, FileHoldsFiveLinesAndTheCrcOfEverythingBeforeIt) {
  // The date's é is written as the single byte 0xE9 in the expected bytes.
  const OrderDetails details{"13.12.2026 é", "08:30:00", "1.0.0.1", "030B", "KSC420D 08A02 TS R"};
  const std::string bytes = FormatOrderExport(details);
  const std::string body =
      "Date : 13.12.2026 \xE9\r\nTime : 08:30:00\r\nProgram : Kelvra Otpix V1.0.0.1\r\n"
      "Device ID : 030B\r\nPartnumber : KSC420D 08A02 TS R\r\nCRC#";
  // The file is the body, which ends in "CRC#", followed by exactly four characters of checksum.
  ASSERT_EQ(bytes.size(), body.size() + 4);
  EXPECT_EQ(bytes.substr(0, body.size()), body);
  const auto crc =
      Crc16CcittFalse({reinterpret_cast<const unsigned char*>(body.data()), body.size()});
  char digits[5];
  // Four uppercase hex digits, zero-padded, as the file writes them.
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(crc));
  EXPECT_EQ(bytes.substr(body.size()), digits);

  testing::ScriptedUi ui;
  const std::string path = (folder / "KSC420D.txt").string();
  EXPECT_TRUE(ExportOrderDetails(path, details, ui));
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_EQ(ui.infoLines, std::vector<std::string>{"Order details saved successfully"});
}

TEST_F(ExportTest, FailedWriteIsAnErrorAndLeavesTheTargetAlone) {
  // A folder in the target's place cannot be replaced by a file.
  const std::filesystem::path target = folder / "KSC420D.txt";
  // A folder in the target's place makes the write fail.
  std::filesystem::create_directory(target);
  testing::ScriptedUi ui;
  EXPECT_FALSE(ExportOrderDetails(target.string(), {}, ui));
  EXPECT_TRUE(ui.infoLines.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Error);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  // The target folder is the only entry in the folder, so the failed write leaves no temporary
  // file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind

  // A path whose parent folder does not exist fails as well, again without a success line.
  EXPECT_FALSE(ExportOrderDetails((folder / "missing" / "x.txt").string(), {}, ui));
  EXPECT_TRUE(ui.infoLines.empty());
}

TEST_F(ExportTest, EditorExportsItsPartNumberWithTheProgramVersion) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  const std::string path = (folder / "KSC432.txt").string();
  // The program line takes its version from ProgramVersionText, and the part number uses the
  // fixture's default fuse string, package and bulk entry.
  EXPECT_TRUE(f.editor.ExportOrder(path, "13.12.2026", "08:30:00", "1901"));
  const std::string bytes = ReadWholeFile(path).value_or("");
  EXPECT_NE(bytes.find("Program : Kelvra Otpix V" + ProgramVersionText() + "\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("Partnumber : KSC432 000080 SO R\r\nCRC#"), std::string::npos);
}

}  // namespace
}  // namespace otpix::editor
