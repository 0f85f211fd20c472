#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/EditorUi.h"

namespace otpix::cli {

// A kind of question as the command line names it.
struct QuestionKindName {
  editor::QuestionKind kind;
  std::string_view name;  // as --answer takes it
  std::string_view asks;  // what the question asks, for the help
};

// Every kind, in the order the help lists them.
[[nodiscard]] std::span<const QuestionKindName> QuestionKindNames();

// The answers given on the command line before any question is asked: --yes or --no to every
// question, and --answer KIND=yes|no to every question of one kind, which comes first.
class Answers {
 public:
  // --yes (true) or --no (false); an error text when the other one was given.
  [[nodiscard]] std::string AnswerAll(bool yes);
  // "KIND=yes|no"; an error text naming what is wrong (the kinds listed).
  [[nodiscard]] std::string AnswerKind(std::string_view given);

  // The answer to a question of this kind; none: nobody answered it in advance.
  [[nodiscard]] std::optional<bool> For(editor::QuestionKind kind) const;
  // The answer to a question of no known kind: --yes or --no alone.
  [[nodiscard]] std::optional<bool> ForAll() const { return all_; }
  // Whether --answer KIND=yes accepts this kind explicitly (--yes alone does not).
  [[nodiscard]] bool Accepts(editor::QuestionKind kind) const;

 private:
  std::optional<bool> all_;
  std::map<editor::QuestionKind, bool> byKind_;
};

}  // namespace otpix::cli
