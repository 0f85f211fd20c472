#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small JSON reader and string escaping for the simulator's state file.
namespace otpix::sim {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string text;               // String
  std::vector<JsonValue> items;   // Array items, or Object values
  std::vector<std::string> keys;  // Object keys, parallel to items

  // The value of an object member, or none.
  [[nodiscard]] const JsonValue* Member(std::string_view key) const;
};

struct JsonParse {
  std::optional<JsonValue> value;
  std::string error;  // "line N: problem" when value is empty
};

// Parses one JSON document (nesting at most 32 deep).
[[nodiscard]] JsonParse ParseJson(std::string_view text);

// The text as a JSON string literal, quotes included.
[[nodiscard]] std::string JsonQuote(std::string_view text);

}  // namespace otpix::sim
