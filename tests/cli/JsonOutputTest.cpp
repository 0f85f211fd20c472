/*
 * Checks the command-line tool's JSON output through whole processes run by RunCli, and the
 * formatter directly through FormatJson. Member and Parsed are the shared checks: Parsed turns
 * standard output into a document or nothing, and Member both asserts a member's presence and type
 * and hands back its value for further comparison. The parameterized suite appends --json to each
 * case and checks the common members, then the chip members only where the case shows a chip. The
 * remaining tests cover device IDs of an uncatalogued version and the escaping of message texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "CliProcess.h"
#include "cli/ResultPrinter.h"

namespace otpix::cli::testing {
namespace {

using Json = nlohmann::json;
using Type = Json::value_t;

// The member, checked to be there with the type; null when it is not.
const Json& Member(const Json& object, const char* name, Type type) {
  // A null value returned by reference when the member is absent, so callers can keep comparing
  // without crashing; the failure was already recorded.
  static const Json missing;
  const auto value = object.find(name);
  EXPECT_NE(value, object.end()) << name;
  if (value == object.end()) return missing;
  // Whole numbers are unsigned when not negative.
  const Type actual = value->is_number_integer() ? Type::number_integer : value->type();
  EXPECT_EQ(actual, type) << name;
  return *value;
}

// With exceptions turned off the parser yields a discarded value on bad input, which is turned
// into an empty optional so the test asserts instead of throwing.
std::optional<Json> Parsed(const std::string& text) {
  Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

// status is the expected exit status, and the document's exitStatus must match it; showsChip says
// whether the chip's members and options appear.
struct JsonCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  bool showsChip;
  bool read;  // options carry the chip's values
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const JsonCase& c, std::ostream* os) {
  *os << c.name;
}

class CliJsonDocument : public ::testing::TestWithParam<JsonCase> {};

// One run per case: every outcome, including refusals, must print a single JSON object on standard
// output with ok true only for status 0.
TEST_P(CliJsonDocument, IsOneValidObjectWithTheResult) {
  // Last, so that a command line refused early still asks for JSON.
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.push_back("--json");
  const CliOutcome outcome = RunCli(arguments);
  // Both streams go into the failure message, since a wrong status is easier to diagnose with what
  // the tool said.
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.out << outcome.err;
  const std::optional<Json> document = Parsed(outcome.out);
  ASSERT_TRUE(document) << outcome.out;
  ASSERT_EQ(document->type(), Type::object);
  EXPECT_EQ(Member(*document, "ok", Type::boolean), GetParam().status == 0);
  EXPECT_EQ(Member(*document, "exitStatus", Type::number_integer), GetParam().status);
  // Only a status-2 outcome has to carry an error string; Member's own checks are the assertion,
  // so its value is dropped.
  if (GetParam().status == 2) Member(*document, "error", Type::string);

  const std::set<std::string> kinds{"info", "error", "warning", "question"};
  // Every message has a kind from the four names above and a text string.
  for (const Json& message : Member(*document, "messages", Type::array)) {
    EXPECT_TRUE(kinds.contains(Member(message, "kind", Type::string).get<std::string>()));
    Member(message, "text", Type::string);
  }
  // Outcomes without a chip must leave out the options array entirely, not send it empty.
  if (!GetParam().showsChip) {
    EXPECT_FALSE(document->contains("options"));
    return;
  }
  // KSC420 selects the KSC420D with its catalogued device ID 0102, whose fuse string is five
  // characters long.
  EXPECT_EQ(Member(*document, "deviceId", Type::string), "0102");
  EXPECT_EQ(Member(*document, "catalogueDeviceId", Type::string), "0102");
  EXPECT_EQ(Member(*document, "nearestVersion", Type::boolean), false);
  EXPECT_EQ(Member(*document, "displayName", Type::string), "KSC420D");
  EXPECT_EQ(Member(*document, "fuseString", Type::string).get<std::string>().size(), 5u);
  EXPECT_EQ(document->contains("icData"), GetParam().read);
  const Json& options = Member(*document, "options", Type::array);
  ASSERT_FALSE(options.empty());
  for (const Json& option : options) {
    const Json& caption = Member(option, "caption", Type::string);
    bool captionIsAChoice = false;
    for (const Json& choice : Member(option, "choices", Type::array)) {
      // The |= keeps a match once found, so the caption must equal at least one string among the
      // choices.
      captionIsAChoice |= choice.is_string() && choice == caption;
    }
    EXPECT_TRUE(captionIsAChoice) << caption;
    Member(option, "title", Type::string);
    const auto bits = Member(option, "bits", Type::string).get<std::string>().size();
    const auto from = Member(option, "from", Type::number_integer).get<int>();
    // The bit string spans from to to inclusively: an option with from 2 and to 4 needs a
    // three-character bits string.
    EXPECT_EQ(bits, Member(option, "to", Type::number_integer).get<int>() - from + 1);
    Member(option, "enabled", Type::boolean);
    // read and differs appear only when the chip's fuses were read back, as in the Read and
    // Program cases.
    EXPECT_EQ(option.contains("read"), GetParam().read);
    EXPECT_EQ(option.contains("differs"), GetParam().read);
  }
}

// RefusedBeforeJson relies on --json coming last: an unknown option ahead of it must still yield a
// JSON document. The two NotUtf8 cases put bytes that are not UTF-8 into a chip name and an option
// name.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliJsonDocument,
    ::testing::Values(
        JsonCase{"Options", {"options", "KSC420"}, 0, true, false},
        JsonCase{"Select", {"--simulate", "UT540:KSC420D", "select", "KSC420"}, 0, true, false},
        JsonCase{"Read", {"--simulate", "UT540:KSC420D,fuses=1", "read", "KSC420"}, 0, true, true},
        JsonCase{"Program",
                 {"--simulate", "UT540:KSC420D", "--trace", "program", "KSC420", "--fuse", "00001"},
                 0,
                 true,
                 true},
        JsonCase{"Refusal", {"--simulate", "UT540:KSC544", "select", "KSC536"}, 1, false, false},
        JsonCase{"BadCommandLine", {"options"}, 2, false, false},
        JsonCase{"RefusedBeforeJson", {"--frobnicate"}, 2, false, false},
        JsonCase{"NotUtf8Chip", {"options", "KSC\xff\xfe"}, 2, false, false},
        JsonCase{"NotUtf8Option", {"--fr\xc3\x28", "chips"}, 2, false, false},
        JsonCase{"Chips", {"chips"}, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliJsonDocument, ShowDeviceIdNamesTheDeviceId) {
  const CliOutcome outcome = RunCli({"--simulate", "UT540:KSC420D", "--json", "devid", "KSC420"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::optional<Json> document = Parsed(outcome.out);
  ASSERT_TRUE(document) << outcome.out;
  EXPECT_EQ(Member(*document, "deviceId", Type::string), "0102");
}

// A chip version without a catalogue row of its own is shown by its own device ID and the row's
// of the nearest catalogued version that is in use, by every chip command.
TEST(CliJsonDocument, NearestVersionNamesTheChipsIdAndTheRows) {
  // Each chip command must report the chip's own ID 0103 next to the catalogue row's 0102, with
  // nearestVersion set.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"select", "KSC420"},
        {"read", "KSC420"},
        {"match", "KSC420"},
        {"--yes", "program", "KSC420", "--fuse", "01000"}}) {
    std::vector<std::string> arguments{"--simulate", "UT540:KSC420D,id=0103", "--json"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const std::optional<Json> document = Parsed(outcome.out);
    ASSERT_TRUE(document) << outcome.out;
    EXPECT_EQ(Member(*document, "deviceId", Type::string), "0103") << command.front();
    EXPECT_EQ(Member(*document, "catalogueDeviceId", Type::string), "0102");
    EXPECT_EQ(Member(*document, "nearestVersion", Type::boolean), true);
  }
  // devid is checked on its own, for the chip's device ID only.
  const CliOutcome devid =
      RunCli({"--simulate", "UT540:KSC420D,id=0103", "--json", "devid", "KSC420"});
  const std::optional<Json> document = Parsed(devid.out);
  ASSERT_TRUE(document) << devid.out;
  EXPECT_EQ(Member(*document, "deviceId", Type::string), "0103");
}

// FormatJson is called directly so that lines carrying quotes, control characters and bytes that
// are not UTF-8 reach the document unchanged by the shell or process layer.
TEST(CliJsonText, EscapesTextsAndReplacesBytesThatAreNoUtf8) {
  const struct {
    std::string text;
    std::string read;  // what the document gives back
  } texts[] = {{"plain", "plain"},
               {"say \"hi\"", "say \"hi\""},
               {"a\\b", "a\\b"},
               {"line\nbreak\r\t", "line\nbreak\r\t"},
               {std::string("\x01\x1F", 2), std::string("\x01\x1F", 2)},
               {"\xC2\xB1 12.5 %", "\xC2\xB1 12.5 %"},
               {"KSC\xff", "KSC\xEF\xBF\xBD"},
               {"\xC3\x28", "\xEF\xBF\xBD("}};
  // Each pair is one line added to the transcript, so messages[k] must read back as texts[k].read.
  // An invalid byte, or a broken two-byte sequence, becomes one replacement sequence, while the
  // ASCII byte after it is kept.
  Transcript transcript;
  for (const auto& text : texts) transcript.AddLine(text.text, false);
  CommandResult result;
  // The error string is escaped by the same rule as the messages.
  result.error = "bad \xff";
  const std::optional<Json> document = Parsed(FormatJson("options", transcript, result));
  ASSERT_TRUE(document);
  const Json& messages = Member(*document, "messages", Type::array);
  ASSERT_EQ(messages.size(), std::size(texts));
  for (std::size_t k = 0; k < messages.size(); ++k) {
    EXPECT_EQ(Member(messages[k], "text", Type::string), texts[k].read) << k;
  }
  EXPECT_EQ(Member(*document, "error", Type::string), "bad \xEF\xBF\xBD");
}

}  // namespace
}  // namespace otpix::cli::testing
