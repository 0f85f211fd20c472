/*
 * Tests how TerminalUi answers a message box: from a fixed answer on the command line, from lines
 * typed on a terminal, or with a refusal when nobody can answer. Every box is also recorded once
 * in the Transcript with the answer given. A last test checks that deleting transcript lines
 * leaves the boxes after them in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/TerminalUi.h"

namespace otpix::cli::testing {
namespace {

using editor::BoxAnswer;
using editor::BoxButtons;
using editor::BoxIcon;

// fixed is the --yes or --no answer, or nothing; interactive and typed stand for a terminal and
// what is typed into it.
struct AnswerCase {
  const char* name;
  std::optional<bool> fixed;
  bool interactive;
  std::string typed;
  BoxButtons buttons;
  BoxAnswer answer;
  bool refused;  // nobody could answer
};

// An empty optional gives Answers with no answer set at all.
Answers Given(std::optional<bool> yes) {
  Answers answers;
  if (yes) {
    EXPECT_EQ(answers.AnswerAll(*yes), "");
  }
  return answers;
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class CliAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CliAnswers, FollowTheCommandLineOrTheTerminal) {
  const AnswerCase& c = GetParam();
  Transcript transcript;
  std::istringstream in(c.typed);
  std::ostringstream prompt;
  TerminalUi ui(transcript, Answering{Given(c.fixed), c.interactive, &in, &prompt});
  EXPECT_EQ(ui.ShowMessageBox(BoxIcon::Warning, "Go on?\nReally?", c.buttons), c.answer);
  EXPECT_EQ(ui.QuestionRefused(), c.refused);
  ASSERT_EQ(transcript.Entries().size(), 1u);
  EXPECT_EQ(transcript.Entries()[0].answer, c.answer);
  // A prompt is written only when the box needs a choice, no fixed answer exists and a terminal is
  // there; it repeats each line of the box text.
  if (c.interactive && !c.fixed && c.buttons != BoxButtons::Ok) {
    EXPECT_THAT(prompt.str(), ::testing::StartsWith("[question] Go on?\n[question] Really?\n"));
  } else {
    EXPECT_EQ(prompt.str(), "");
  }
}

// In Yes the fixed answer wins and the typed no is never read. An unclear line such as maybe is
// asked again, and input that ends without a valid answer gives No and counts as refused.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliAnswers,
    ::testing::Values(
        AnswerCase{"OkBoxNeedsNoAnswer", std::nullopt, false, "", BoxButtons::Ok, BoxAnswer::Ok,
                   false},
        AnswerCase{"Yes", true, true, "no\n", BoxButtons::YesNo, BoxAnswer::Yes, false},
        AnswerCase{"No", false, false, "", BoxButtons::YesNo, BoxAnswer::No, false},
        AnswerCase{"YesIsOk", true, false, "", BoxButtons::OkCancel, BoxAnswer::Ok, false},
        AnswerCase{"NoIsCancel", false, false, "", BoxButtons::OkCancel, BoxAnswer::Cancel, false},
        AnswerCase{"NobodyToAsk", std::nullopt, false, "yes\n", BoxButtons::YesNo, BoxAnswer::No,
                   true},
        AnswerCase{"TypedAfterNonsense", std::nullopt, true, "maybe\ny\n", BoxButtons::YesNo,
                   BoxAnswer::Yes, false},
        AnswerCase{"TypedNo", std::nullopt, true, "NO\n", BoxButtons::OkCancel, BoxAnswer::Cancel,
                   false},
        AnswerCase{"InputEnded", std::nullopt, true, "what\n", BoxButtons::YesNo, BoxAnswer::No,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two lines and then a box: the first two deletions remove the lines, the third finds no line and
// does nothing, and only the box, a question, remains.
TEST(CliTranscript, DeletingALineLeavesTheBoxesAfterIt) {
  Transcript transcript;
  transcript.AddLine("Device ID : 0102", false);
  transcript.AddLine("KSC420D selected", false);
  transcript.AddBox(BoxIcon::Warning, "Switch?", BoxButtons::YesNo, BoxAnswer::Yes);
  transcript.DeleteLastLine();
  transcript.DeleteLastLine();
  transcript.DeleteLastLine();  // no line left: nothing happens
  ASSERT_EQ(transcript.Entries().size(), 1u);
  EXPECT_EQ(transcript.Entries()[0].KindName(), "question");
}

}  // namespace
}  // namespace otpix::cli::testing
