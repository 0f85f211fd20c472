/*
 * Parses JSON with the recursive-descent JsonReader. Document reads one value and then allows only
 * whitespace after it. Value dispatches on the first character to Object, Array, String, a literal
 * or Number, and passes the depth down so that nesting too deep fails. Every helper returns false
 * on error, and Fail keeps only the first message, tagged with the line of the current position.
 * JsonQuote goes the other way, escaping text for output.
 */
#include "sim/Json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace otpix::sim {
namespace {

// Value fails once depth exceeds this. The top-level value is depth 0, so values at depths 0
// through 32 are accepted.
constexpr int MaxDepth = 32;

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  JsonParse Document() {
    JsonValue value;
    if (!Value(value, 0)) return {std::nullopt, error_};
    SkipSpace();
    if (pos_ != text_.size()) {
      Fail("unexpected text after the document");
      return {std::nullopt, error_};
    }
    return {std::move(value), ""};
  }

 private:
  bool Fail(std::string_view problem) {
    // Keeps the first message even if Fail runs again on the same reader.
    if (error_.empty()) {
      const auto line =
          1 + std::count(text_.begin(), text_.begin() + std::min(pos_, text_.size()), '\n');
      error_ = "line " + std::to_string(line) + ": " + std::string(problem);
    }
    return false;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  // Skips whitespace first, so callers need not skip it themselves.
  bool Take(char expected) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == expected) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Literal(std::string_view word) {
    // substr clamps at the end of the text, so a truncated word such as "tru" fails here too.
    if (text_.substr(pos_, word.size()) != word) return Fail("unknown value");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    if (depth > MaxDepth) return Fail("nested too deeply");
    SkipSpace();
    if (pos_ >= text_.size()) return Fail("a value is missing");
    switch (text_[pos_]) {
      case '{':
        return Object(value, depth);
      case '[':
        return Array(value, depth);
      case '"':
        value.type = JsonValue::Type::String;
        return String(value.text);
      case 't':
      case 'f':
        value.type = JsonValue::Type::Bool;
        value.boolean = text_[pos_] == 't';
        return Literal(value.boolean ? "true" : "false");
      case 'n':
        // Resets every field, leaving a Null value.
        value = {};
        return Literal("null");
      default:
        return Number(value);
    }
  }

  bool Object(JsonValue& value, int depth) {
    ++pos_;
    value.type = JsonValue::Type::Object;
    // An empty object, with optional whitespace inside, is accepted as "{}".
    if (Take('}')) return true;
    do {
      std::string key;
      SkipSpace();
      // A trailing comma fails here. For example, {"a":1,} loops back and finds '}' where a name
      // must start.
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("a member name is missing");
      if (!String(key)) return false;
      if (!Take(':')) return Fail("':' is missing after a member name");
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // Duplicate keys are all kept in order, and Member returns the first one.
      value.keys.push_back(std::move(key));
      value.items.push_back(std::move(member));
    } while (Take(','));
    return Take('}') || Fail("',' or '}' is missing in an object");
  }

  bool Array(JsonValue& value, int depth) {
    ++pos_;
    value.type = JsonValue::Type::Array;
    if (Take(']')) return true;
    do {
      JsonValue item;
      // A trailing comma such as [1,] sends ']' to Number, whose empty run fails with "unknown
      // value".
      if (!Value(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
    } while (Take(','));
    return Take(']') || Fail("',' or ']' is missing in an array");
  }

  // Expects pos_ on the opening quote. Appends to out without clearing it, and copies bytes from
  // 0x20 upward unchanged.
  bool String(std::string& out) {
    ++pos_;  // opening quote
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      // A backslash at the end of the text falls through to the unclosed-string failure.
      if (pos_ >= text_.size()) break;
      const char escaped = text_[pos_++];
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          out.push_back(escaped);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          if (!Unicode(out)) return false;
          break;
        default:
          return Fail("an unknown escape in a string");
      }
    }
    return Fail("a string is not closed");
  }

  // \uXXXX of the Basic Multilingual Plane, stored as UTF-8.
  bool Unicode(std::string& out) {
    unsigned code = 0;
    const char* first = text_.data() + pos_;
    // All four characters must be hex digits. For example, "00e9" gives 0xE9.
    if (pos_ + 4 > text_.size() || std::from_chars(first, first + 4, code, 16).ptr != first + 4)
      return Fail("a bad \\u escape");
    pos_ += 4;
    // Surrogate pairs are not combined, so any surrogate half is rejected.
    if (code >= 0xD800 && code <= 0xDFFF) return Fail("a surrogate \\u escape");
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return true;
  }

  bool Number(JsonValue& value) {
    const std::size_t start = pos_;
    // Collects a loose run of digits and the characters +-.eE; from_chars then decides whether the
    // whole run is a number. For example, "1.5e3" gives 1500. "1-2" stops at '-' and fails. A run
    // that is empty, from any other first character, also fails.
    while (pos_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
            std::string_view("+-.eE").find(text_[pos_]) != std::string_view::npos))
      ++pos_;
    const std::string_view digits = text_.substr(start, pos_ - start);
    value.type = JsonValue::Type::Number;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
    // An out-of-range value such as "1e400" fails through the error code.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
      return Fail("unknown value");
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

const JsonValue* JsonValue::Member(std::string_view key) const {
  // A linear search that returns the first matching key.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

JsonParse ParseJson(std::string_view text) {
  return JsonReader(text).Document();
}

std::string JsonQuote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
      quoted.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "\"";
}

}  // namespace otpix::sim
