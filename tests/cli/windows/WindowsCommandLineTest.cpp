// The command line on Windows: arguments taken from the wide command line, and no web updates.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/windows/Utf16.h"
#include "tests/cli/CliProcess.h"

namespace otpix::cli::testing {
namespace {

// The name mixes Latin and Japanese letters. It reaches the child through the UTF-8 to wide
// command line.
TEST(WindowsCommandLine, TakesFileNamesOfAnyScript) {
  const TempFolder folder;
  const std::string file = folder.Path().string() + "\\Prüfung-チップ.ksc";
  const CliOutcome saved =
      RunCli({"save", "KSC420", "--device-id", "0102", "--fuse", "01001", "-o", file});
  ASSERT_EQ(saved.status, 0) << saved.err;
  // The check converts to a wide path, because a narrow std::string path on Windows is read in the
  // ANSI code page.
  EXPECT_TRUE(std::filesystem::is_regular_file(base::WideFromUtf8(file)));
  // Loading the saved file back with --config proves the child opened the same name.
  const CliOutcome loaded = RunCli({"options", "KSC420", "--config", file});
  EXPECT_EQ(loaded.status, 0) << loaded.err;
}

// Each form of the updates command exits 2, with exactly this one line on standard error.
TEST(WindowsCommandLine, SaysPlainlyThatWebUpdatesAreNotAvailable) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"updates"}, {"updates", "--all"}, {"--json", "updates"}}) {
    const CliOutcome run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_EQ(run.err, "otpix-cli: web updates are not available on Windows\n") << arguments.back();
  }
}

}  // namespace
}  // namespace otpix::cli::testing
