// The state file keeps the simulated chips' fuses between runs.
#include <fstream>
#include <sstream>

#include "sim/StateFile.h"
#include "tests/sim/CoreSequences.h"
#include "tests/sim/SimBenchFixture.h"

namespace otpix::sim::testing {
namespace {

// Each test gets a folder under the temporary directory named after the test. It is cleared first,
// so files left by an aborted run cannot change the result, and it is removed afterwards.
class StateFileTest : public SimBenchFixture {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("otpix-sim-state-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = folder_ / "bench.json";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Replaces the whole file with this text, because the default ofstream mode truncates.
  void WriteText(const std::string& text) { std::ofstream(path_) << text; }

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

TEST_F(StateFileTest, AChipProgrammedInOneRunReadsBackProgrammedInTheNext) {
  WriteText(FormatState({{"OTHER", "KSC520", 0x12}}));
  Build("UT540#A1:KSC544,fuses=000000000100", path_);
  auto chip = SequencesFor("KSC544", Tool(), 0x44);
  ASSERT_EQ(chip->Connect(), 0);
  // The burn adds to the 0x100 set by the setup string, so the chip holds 0x1FF.
  ASSERT_EQ(chip->Burn(0x0000000000FF), 0);
  EXPECT_EQ(bench_->LastSaveError(), "");
  // The file was written when the fuses changed, atomically: no temporary file is left.
  EXPECT_FALSE(std::filesystem::exists(path_.string() + ".tmp"));

  // The second run gives no fuses option, so the 0x1FF it reads can only come from the state file.
  Build("UT540#A1:KSC544", path_);
  chip = SequencesFor("KSC544", Tool(), 0x44);
  ASSERT_EQ(chip->Connect(), 0);
  std::uint64_t fuses = 0;
  ASSERT_EQ(chip->Read(false, fuses), 0);
  EXPECT_EQ(fuses, 0x0000000001FFu);
  // A chip that is not on this bench keeps its entry.
  const StateRead state = ReadStateFile(path_);
  ASSERT_EQ(state.error, "");
  ASSERT_EQ(state.chips.size(), 2u);
  EXPECT_EQ(state.chips[0].tool, "OTHER");
  EXPECT_EQ(state.chips[0].fuses, 0x12u);
}

// Each bench read the file before either burned, so each save must merge with what is on disk.
// Writing back its own stale picture would drop the other bench's burn.
TEST_F(StateFileTest, TwoBenchesSharingTheFileKeepEachOthersBurns) {
  // Both benches start before either burns, as two runs started side by side do.
  Build("UT540#B2:KSC536", path_);
  // Moved out so the next Build neither resets nor destroys the first bench and its tool objects.
  const std::unique_ptr<SimBench> firstBench = std::move(bench_);
  const std::unique_ptr<TKelvraDevList> firstList = std::move(devList_);
  const std::unique_ptr<TKelvraHidTool> firstTool = std::move(hidTool_);
  Build("UT540#A1:KSC536", path_);

  // The second bench burns first; then the first bench burns, holding the older picture of the
  // file.
  for (TKelvraHidTool* tool : {hidTool_.get(), firstTool.get()}) {
    const auto chip = SequencesFor("KSC536", *tool, 0x44);
    ASSERT_EQ(chip->Connect(), 0);
    ASSERT_EQ(chip->Burn(tool == firstTool.get() ? 0x0F0 : 0x00F), 0);
  }
  EXPECT_EQ(bench_->LastSaveError(), "");
  EXPECT_EQ(firstBench->LastSaveError(), "");
  const StateRead state = ReadStateFile(path_);
  ASSERT_EQ(state.error, "");
  ASSERT_EQ(state.chips.size(), 2u);
  EXPECT_EQ(state.chips[0].tool, "A1");
  EXPECT_EQ(state.chips[0].fuses & 0x0FF, 0x00Fu);  // above them, the chip's factory bits
  EXPECT_EQ(state.chips[1].tool, "B2");
  EXPECT_EQ(state.chips[1].fuses & 0x0FF, 0x0F0u);
}

TEST_F(StateFileTest, FormatsAndParsesTheSameChips) {
  // The quote in A"1 must survive escaping, and 0x800000000001 sets both the lowest and the 48th
  // fuse.
  const std::vector<ChipState> chips{{"A\"1", "KSC412", 0x0100}, {"B2", "KSC630", 0x800000000001}};
  const StateRead read = ParseState(FormatState(chips));
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.chips.size(), 2u);
  EXPECT_EQ(read.chips[0].tool, "A\"1");
  EXPECT_EQ(read.chips[1].fuses, 0x800000000001u);
  // A missing file is no error.
  EXPECT_EQ(ReadStateFile(folder_ / "missing.json").error, "");
}

// The bench refuses to start on a damaged file and puts the path before the message. An entry
// without chip and fuses is refused, and so is 0x10000 kept for a 16-fuse KSC412.
TEST_F(StateFileTest, RefusesABenchWhenTheFileIsDamaged) {
  WriteText(R"({"format": "otpix-sim-state", "version": 1, "chips": [{"tool": "A1"}]})");
  std::string error;
  EXPECT_FALSE(SimBench::Create("UT540#A1:KSC536", clock_, dispatcher_, path_, error));
  EXPECT_EQ(error, "state file " + path_.string() +
                       ": chip entry 1: needs the texts \"tool\", \"chip\" and \"fuses\"");
  WriteText(FormatState({{"A1", "KSC412", 0x10000}}));
  EXPECT_FALSE(SimBench::Create("UT540#A1:KSC412", clock_, dispatcher_, path_, error));
  EXPECT_EQ(error, "state file " + path_.string() +
                       ": the fuses kept for KSC412 in tool A1 do not fit its 16 fuses");
}

// The bench is made directly, so the file can change before ReachTools takes the tool. The read
// shows 0x0F0, so the kept fuses are taken when the tool is held, not when the bench is made.
TEST_F(StateFileTest, AChipTakesTheBurnsOfAnotherRunOnceItsToolIsHeld) {
  std::string error;
  bench_ = SimBench::Create("UT540#A1:KSC544", clock_, dispatcher_, path_, error);
  ASSERT_TRUE(bench_) << error;
  // Another run burns the chip and records it after this bench was made, before this run holds
  // the tool.
  WriteText(FormatState({{"A1", "KSC544", 0x0F0}}));
  ReachTools();
  const auto chip = SequencesFor("KSC544", Tool(), 0x44);
  ASSERT_EQ(chip->Connect(), 0);
  std::uint64_t fuses = 0;
  ASSERT_EQ(chip->Read(false, fuses), 0);
  EXPECT_EQ(fuses & 0x0FF, 0x0F0u);
}

// A link and its target resolve to one real file, so runs that name the file differently share one
// lock.
TEST_F(StateFileTest, EveryNameOfTheFileTakesTheSameLock) {
  WriteText(FormatState({}));
  const std::filesystem::path link = folder_ / "link.json";
  std::error_code noLinks;
  std::filesystem::create_symlink(path_, link, noLinks);
  // This overload reports a refused link through the error_code instead of throwing, and the test
  // is then skipped.
  if (noLinks) GTEST_SKIP() << "no symbolic link can be made here: " << noLinks.message();
  EXPECT_EQ(RealStateFile(link), RealStateFile(path_));

  ASSERT_EQ(UpdateStateFile(link, {{"A1", "KSC412", 0x0100}}), "");
  // The lock sits only beside the real file, and the update leaves the link a link.
  EXPECT_TRUE(std::filesystem::exists(path_.string() + ".lock"));
  EXPECT_FALSE(std::filesystem::exists(link.string() + ".lock"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadStateFile(path_).chips.size(), 1u);
}

// Adds entries a hundred at a time until the formatted text passes kMaxStateFileBytes. The update
// must then refuse, and the old file must stay intact.
TEST_F(StateFileTest, NeverWritesAFileLargerThanItReads) {
  WriteText(FormatState({{"A1", "KSC412", 0x0100}}));
  std::vector<ChipState> chips;
  for (int k = 0; FormatState(chips).size() <= kMaxStateFileBytes; k += 100) {
    for (int n = k; n < k + 100; ++n) chips.push_back({"T" + std::to_string(n), "KSC536", 1});
  }
  const std::string error = UpdateStateFile(path_, chips);
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
  // The file keeps what it held, and can be read.
  const StateRead kept = ReadStateFile(path_);
  EXPECT_EQ(kept.error, "");
  EXPECT_EQ(kept.chips.size(), 1u);
}

struct BadState {
  const char* text;
  const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadState& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.text));
}

class StateParseErrorTest : public ::testing::TestWithParam<BadState> {};

// Only the message is compared, and line numbers count from 1.
TEST_P(StateParseErrorTest, NamesTheProblem) {
  EXPECT_EQ(ParseState(GetParam().text).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Json, StateParseErrorTest,
    ::testing::Values(
        BadState{"", "line 1: a value is missing"},
        BadState{"{\n\"format\" \"x\"}", "line 2: ':' is missing after a member name"},
        BadState{"{\"format\": \"otpix-sim-state\"", "line 1: ',' or '}' is missing in an object"},
        BadState{"[1, 2", "line 1: ',' or ']' is missing in an array"},
        BadState{"\"open", "line 1: a string is not closed"},
        BadState{"\"\\q\"", "line 1: an unknown escape in a string"},
        BadState{"{} {}", "line 1: unexpected text after the document"},
        BadState{"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "line 1: nested too deeply"},
        BadState{"{\"format\": \"other\"}",
                 "not a simulator state file (\"format\" must be \"otpix-sim-state\")"},
        BadState{"{\"format\": \"otpix-sim-state\", \"version\": 2}",
                 "unsupported state file version (this program reads version 1)"},
        BadState{"{\"format\": \"otpix-sim-state\", \"version\": 1, \"chips\": {}}",
                 "\"chips\" must be a list"},
        BadState{"{\"format\": \"otpix-sim-state\", \"version\": 1, \"chips\": "
                 "[{\"tool\": \"A\", \"chip\": \"KSC536\", \"fuses\": \"0x12\"}]}",
                 "chip entry 1: \"fuses\" must be 1 to 12 hexadecimal digits"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace otpix::sim::testing
