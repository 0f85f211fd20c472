// Every case of cases.txt, run as otpix-cli runs it on the simulator, must exchange the same
// reports, wait the same times and end with the same messages and exit status as recorded in
// traces/. OTPIX_GOLDEN_RECORD=1 records them anew instead (see README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/golden/GoldenCase.h"
#include "tests/golden/TraceDiff.h"

namespace otpix::golden {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = OTPIX_TEST_DATA_DIR;
const fs::path kTraces = kFolder / "traces";
constexpr std::string_view kExtension = ".trace";

bool Recording() {
  const char* record = std::getenv("OTPIX_GOLDEN_RECORD");
  return record != nullptr && std::string_view(record) == "1";
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::vector<TraceFile>& TraceFiles() {
  static const std::vector<TraceFile> files = ParseCaseList(ReadText(kFolder / "cases.txt"));
  return files;
}

fs::path PathOf(const TraceFile& file) {
  return kTraces / (file.name + std::string(kExtension));
}

// The first folder of a file's name: the tool, "faults" or "bench".
std::string FolderOf(const TraceFile& file) {
  return file.name.substr(0, file.name.find('/'));
}

// The folders of traces/, each one test: few processes for ctest to start.
std::vector<std::string> Folders() {
  std::vector<std::string> folders;
  for (const TraceFile& file : TraceFiles()) {
    if (std::ranges::find(folders, FolderOf(file)) == folders.end()) {
      folders.push_back(FolderOf(file));
    }
  }
  return folders;
}

// Records the file's cases anew, or compares them with the recording.
void RecordOrCompare(const TraceFile& file) {
  std::string now;
  for (const std::vector<std::string>& arguments : file.cases) now += RecordCase(arguments);
  if (Recording()) {
    fs::create_directories(PathOf(file).parent_path());
    std::ofstream(PathOf(file), std::ios::binary) << now;
    return;
  }
  if (!fs::exists(PathOf(file))) {
    ADD_FAILURE() << PathOf(file) << " is not recorded: run the test with OTPIX_GOLDEN_RECORD=1";
    return;
  }
  const std::string difference = FirstDifference(ReadText(PathOf(file)), now);
  if (!difference.empty()) {
    ADD_FAILURE() << PathOf(file).string() << ": " << difference
                  << "A deliberate change of behaviour records anew: OTPIX_GOLDEN_RECORD=1";
  }
}

class GoldenTrace : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, RunsAsRecorded) {
  for (const TraceFile& file : TraceFiles()) {
    if (FolderOf(file) == GetParam()) RecordOrCompare(file);
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, GoldenTrace, testing::ValuesIn(Folders()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(GoldenTraceFiles, EveryRecordingBelongsToACase) {
  ASSERT_FALSE(TraceFiles().empty());
  std::set<fs::path> listed;
  for (const TraceFile& file : TraceFiles()) listed.insert(PathOf(file));
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kTraces)) {
    if (!entry.is_regular_file() || listed.contains(entry.path())) continue;
    if (Recording()) {
      fs::remove(entry.path());
    } else {
      ADD_FAILURE() << entry.path() << " has no cases in cases.txt";
    }
  }
}

// The recording takes the command line's own path: without its waits, a record is what otpix-cli
// prints for the same arguments.
TEST(GoldenTraceHarness, RecordsWhatTheCommandLinePrints) {
  for (const TraceFile& file : TraceFiles()) {
    if (file.name != "bench/bench" && file.name != "UT540/KSC536") continue;
    for (const std::vector<std::string>& arguments : file.cases) {
      EXPECT_EQ(WithoutClock(RecordCase(arguments)), RunCommandLine(arguments));
    }
  }
}

TEST(GoldenTraceHarness, SplitsArgumentsAsAShellDoes) {
  EXPECT_EQ(SplitArguments("program KSC520 --frame 'Touch CH [7:0]=C' --set \"A=B C\" ''"),
            (std::vector<std::string>{"program", "KSC520", "--frame", "Touch CH [7:0]=C", "--set",
                                      "A=B C", ""}));
}

TEST(GoldenTraceHarness, ShowsTheFirstDifferenceInItsCase) {
  const std::string difference =
      FirstDifference("=== read A\n> 00 01\n< 00 00\n", "=== read A\n> 00 01\n< 00 07\n");
  EXPECT_NE(difference.find("line 3"), std::string::npos) << difference;
  EXPECT_NE(difference.find("=== read A"), std::string::npos) << difference;
  EXPECT_NE(difference.find("- 3: < 00 00"), std::string::npos) << difference;
  EXPECT_NE(difference.find("+ 3: < 00 07"), std::string::npos) << difference;
  EXPECT_TRUE(FirstDifference("same\n", "same\n").empty());
}

}  // namespace
}  // namespace otpix::golden
