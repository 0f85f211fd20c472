// Files named on the command line: only regular files of a fitting size are read, nothing
// blocks, and one file never serves as both the state file and a saved configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "CliProcess.h"

namespace otpix::cli::testing {
namespace {

using ::testing::HasSubstr;

// Makes three inputs a run must not read: a folder, a named pipe (opening it for reading would
// wait for a writer) and a 100 KiB file.
class CliInputFile : public ::testing::Test {
 protected:
  CliInputFile() {
    std::filesystem::create_directory(folder.File("folder"));
    // A failed mkfifo is recorded, but the fixture goes on, so the cases that do not need the pipe
    // still run.
    if (mkfifo(folder.File("pipe").c_str(), 0600) != 0) ADD_FAILURE() << "no FIFO";
    // 100 * 1024 = 102400 bytes, above the 65536-byte limit the error names.
    std::ofstream(folder.File("large.ksc")) << std::string(100 * 1024, '0');
  }

  TempFolder folder;
};

TEST_F(CliInputFile, ThatIsNoRegularFileOfItsSizeIsRefusedWithStatus2) {
  const std::vector<std::string> bench{"--simulate", "UT540:KSC420D"};
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"options", "KSC420", "--config", folder.File("folder")}, "it is a folder"},
      {{"options", "KSC420", "--config", folder.File("pipe")}, "not a regular file"},
      {{"options", "KSC420", "--config", "/dev/zero"}, "not a regular file"},
      {{"options", "KSC420", "--config", folder.File("large.ksc")}, "larger than 65536 bytes"},
      {{"--simulate", "UT540:KSC420D", "--sim-state", folder.File("folder"), "devid", "KSC420"},
       "state file " + folder.File("folder") + ": it is a folder"},
      {{"--simulate", "UT540:KSC420D", "--sim-state", folder.File("pipe"), "devid", "KSC420"},
       "not a regular file"},
      {{"--simulate", "UT540:KSC420D,fuses=1001", "--sim-state", folder.File("same.json"), "match",
        "KSC420", "--save", folder.File("same.json")},
       "that is the state file"},
      {{"save", "KSC420", "--device-id", "0102", "--fuse", "01001", "-o", ""},
       "-o needs a file name"},
      {{"--simulate", "UT540:KSC420D", "match", "KSC420", "--save", ""},
       "--save needs a file name"},
  };
  // Every case must be refused with status 2 and name its reason on standard error.
  for (const auto& c : cases) {
    const CliOutcome outcome = RunCli(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.error << "\n" << outcome.out << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(c.error));
  }
  // The refused match never wrote the file it would have used as both state file and saved
  // configuration.
  EXPECT_FALSE(std::filesystem::exists(folder.File("same.json")));
  // The pipe is still a FIFO afterwards, so no run replaced it with a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.File("pipe")));
}

}  // namespace
}  // namespace otpix::cli::testing
