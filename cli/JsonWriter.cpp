/*
 * Builds JSON text by appending to one string. A stack holds, for each open object or array,
 * whether a value was written yet, so commas fall between siblings only.
 */
#include "cli/JsonWriter.h"

#include "sim/Json.h"

namespace otpix::cli {

void JsonWriter::BeforeValue() {
  // A value right after its key takes no comma, because the key already placed one when it was
  // needed.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasValue_.empty()) {
    if (hasValue_.back()) text_ += ',';
    hasValue_.back() = true;
  }
}

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  text_ += sim::JsonQuote(name);
  text_ += ':';
  afterKey_ = true;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  text_ += bracket;
  hasValue_.push_back(false);
}

void JsonWriter::Close(char bracket) {
  hasValue_.pop_back();
  text_ += bracket;
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  text_ += sim::JsonQuote(value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::Int(long long value) {
  BeforeValue();
  text_ += std::to_string(value);
}

void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

}  // namespace otpix::cli
