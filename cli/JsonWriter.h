#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace otpix::cli {

// Writes one JSON document into a string. Commas between members and elements are placed by the
// writer; strings are quoted as the simulator's state file quotes them (quotes, backslashes and
// control characters escaped, UTF-8 passed through).
class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The name of the next member of the open object.
  void Key(std::string_view name);
  void String(std::string_view value);
  void Bool(bool value);
  void Int(long long value);
  void Null();

  // Shorthands for a member with its value.
  void Member(std::string_view name, std::string_view value) {
    Key(name);
    String(value);
  }
  void Member(std::string_view name, const char* value) { Member(name, std::string_view(value)); }
  void Member(std::string_view name, bool value) {
    Key(name);
    Bool(value);
  }
  void Member(std::string_view name, int value) {
    Key(name);
    Int(value);
  }

  [[nodiscard]] const std::string& Text() const { return text_; }

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);

  std::string text_;
  // Per open container: whether it holds a value already.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};

}  // namespace otpix::cli
