#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "CliProcess.h"
#include "cli/JsonWriter.h"
#include "sim/Json.h"

namespace otpix::cli::testing {
namespace {

using sim::JsonValue;
using Type = JsonValue::Type;

const JsonValue& Member(const JsonValue& object, std::string_view name, Type type) {
  static const JsonValue missing;
  const JsonValue* value = object.Member(name);
  EXPECT_NE(value, nullptr) << name;
  if (value == nullptr) return missing;
  EXPECT_EQ(value->type, type) << name;
  return *value;
}

struct JsonCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  bool showsChip;
  bool read;  // options carry the chip's values
};

class CliJsonDocument : public ::testing::TestWithParam<JsonCase> {};

TEST_P(CliJsonDocument, IsOneValidObjectWithTheResult) {
  // Last, so that a command line refused early still asks for JSON.
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.push_back("--json");
  const CliOutcome outcome = RunCli(arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.out << outcome.err;
  const std::optional<JsonValue> document = sim::ParseJson(outcome.out).value;
  ASSERT_TRUE(document) << outcome.out;
  ASSERT_EQ(document->type, Type::Object);
  EXPECT_EQ(Member(*document, "ok", Type::Bool).boolean, GetParam().status == 0);
  EXPECT_EQ(Member(*document, "exitStatus", Type::Number).number, GetParam().status);
  if (GetParam().status == 2) Member(*document, "error", Type::String);

  const std::set<std::string> kinds{"info", "error", "warning", "question"};
  for (const JsonValue& message : Member(*document, "messages", Type::Array).items) {
    EXPECT_TRUE(kinds.contains(Member(message, "kind", Type::String).text));
    Member(message, "text", Type::String);
  }
  if (!GetParam().showsChip) {
    EXPECT_EQ(document->Member("options"), nullptr);
    return;
  }
  EXPECT_EQ(Member(*document, "deviceId", Type::String).text, "0102");
  EXPECT_EQ(Member(*document, "displayName", Type::String).text, "KSC420D");
  EXPECT_EQ(Member(*document, "fuseString", Type::String).text.size(), 5u);
  EXPECT_EQ(document->Member("icData") != nullptr, GetParam().read);
  const auto& options = Member(*document, "options", Type::Array).items;
  ASSERT_FALSE(options.empty());
  for (const JsonValue& option : options) {
    const std::string caption = Member(option, "caption", Type::String).text;
    bool captionIsAChoice = false;
    for (const JsonValue& choice : Member(option, "choices", Type::Array).items) {
      captionIsAChoice |= choice.type == Type::String && choice.text == caption;
    }
    EXPECT_TRUE(captionIsAChoice) << caption;
    Member(option, "title", Type::String);
    const auto bits = Member(option, "bits", Type::String).text.size();
    const auto from = Member(option, "from", Type::Number).number;
    EXPECT_EQ(bits, Member(option, "to", Type::Number).number - from + 1);
    Member(option, "enabled", Type::Bool);
    EXPECT_EQ(option.Member("read") != nullptr, GetParam().read);
    EXPECT_EQ(option.Member("differs") != nullptr, GetParam().read);
  }
}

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
        JsonCase{"Chips", {"chips"}, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliJsonDocument, ShowDeviceIdNamesTheDeviceId) {
  const CliOutcome outcome = RunCli({"--simulate", "UT540:KSC420D", "--json", "devid", "KSC420"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::optional<JsonValue> document = sim::ParseJson(outcome.out).value;
  ASSERT_TRUE(document) << outcome.out;
  EXPECT_EQ(Member(*document, "deviceId", Type::String).text, "0102");
}

TEST(CliJsonWriter, PlacesSeparatorsAndEscapesTexts) {
  const std::string texts[] = {"plain",
                               "say \"hi\"",
                               "a\\b",
                               "line\nbreak\r\t",
                               std::string("\x01\x1F", 2),
                               "\xC2\xB1"
                               "12.5 %"};
  JsonWriter writer;
  writer.BeginObject();
  writer.Key("texts");
  writer.BeginArray();
  for (const std::string& text : texts) writer.String(text);
  writer.EndArray();
  writer.Member("empty", "");
  writer.Key("nothing");
  writer.BeginObject();
  writer.EndObject();
  writer.EndObject();
  const auto document = sim::ParseJson(writer.Text()).value;
  ASSERT_TRUE(document) << writer.Text();
  const auto& items = Member(*document, "texts", Type::Array).items;
  ASSERT_EQ(items.size(), std::size(texts));
  for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].text, texts[k]);
  EXPECT_EQ(Member(*document, "empty", Type::String).text, "");
  EXPECT_TRUE(Member(*document, "nothing", Type::Object).items.empty());
}

}  // namespace
}  // namespace otpix::cli::testing
