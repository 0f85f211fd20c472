/*
 * Runs the platform archive reader on zip archives built by the test helpers in a fresh folder per
 * test. Each test writes one archive, lists or extracts an entry with a byte limit and a shared
 * cancel flag, and then checks the returned status. It also checks which files remain in the
 * folder. The fixture requires the process locale to be "C", and a test confirms the reader leaves
 * it so.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <locale.h>

#include "UpdateFakes.h"
#include "platform/updates/ZipArchiveReader.h"
#include "tests/webupdate/TestZip.h"

// The archive reader of downloads on real zip archives, in the C locale the command line runs in.
namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ZipArchiveReaderTest : public ::testing::Test {
 public:
  void SetUp() override {
    // ASSERT in SetUp stops the test before any archive work if the locale differs.
    ASSERT_STREQ(setlocale(LC_ALL, nullptr), "C");
    folder_ = FreshFolder("zip-reader");
  }

  // Every call writes the same TempFile.zip, so a later call overwrites the earlier archive. That
  // name is the only file the failure test expects to remain.
  std::filesystem::path Archive(const std::vector<ZipItem>& items) {
    const std::filesystem::path archive = folder_ / "TempFile.zip";
    WriteFile(archive, ZipBytes(items));
    return archive;
  }

  std::filesystem::path folder_;
  platform::ZipArchiveReader reader_;
  // Passed by reference to Extract, so a test can set or clear it between calls.
  std::atomic<bool> cancelled_{false};
};

TEST_F(ZipArchiveReaderTest, NamesOutsideAsciiAreReadWithoutChangingTheProcessLocale) {
  // The entry name carries bytes outside ASCII; the listing must return them unchanged.
  const std::string name = "Otpix/Kelvra Otpix \xC3\xBC\xE2\x82\xAC.AppImage";
  const std::filesystem::path archive = Archive({{name, "the installer"}});
  const auto entries = reader_.List(archive);
  ASSERT_TRUE(entries) << entries.Reason();
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->front().name, name);
  // The limit of 13 equals the length of "the installer", so a limit equal to the entry size is
  // allowed.
  const base::Status extracted =
      reader_.Extract(archive, name, folder_ / "installer", 13, cancelled_);
  EXPECT_TRUE(extracted.Ok()) << extracted.Reason();
  EXPECT_EQ(ReadFile(folder_ / "installer"), "the installer");
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C");
}

TEST_F(ZipArchiveReaderTest, ACancelledOrOversizedExtractionLeavesNoInstaller) {
  // Incompressible bytes keep the stored entry as large as its content, so the size limit is
  // tested on real data.
  const std::filesystem::path archive = Archive({{"o.AppImage", IncompressibleBytes(300'000)}});
  cancelled_ = true;
  const base::Status cancelled =
      reader_.Extract(archive, "o.AppImage", folder_ / "installer", 300'000, cancelled_);
  EXPECT_FALSE(cancelled.Ok());
  EXPECT_THAT(cancelled.Reason(), HasSubstr("cancelled"));
  cancelled_ = false;
  const base::Status oversized =
      reader_.Extract(archive, "o.AppImage", folder_ / "installer", 299'999, cancelled_);
  EXPECT_FALSE(oversized.Ok());
  EXPECT_THAT(oversized.Reason(), HasSubstr("more than 299999 bytes"));
  // Neither the cancelled nor the oversized extraction may leave a partial installer beside the
  // archive.
  EXPECT_THAT(FolderNames(folder_), ElementsAre("TempFile.zip"));
}

}  // namespace
}  // namespace otpix::webupdate
