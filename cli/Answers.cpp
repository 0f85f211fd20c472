/*
 * Turns the command line's advance answers into a lookup by question kind. AnswerAll and
 * AnswerKind store --yes/--no and --answer KIND=yes|no, each returning an error text or an empty
 * string when accepted. For then prefers a kind's own answer over the one given to all, while
 * Accepts looks only at kind answers. kKinds is the single table behind both the help listing and
 * name matching.
 */
#include "cli/Answers.h"

#include <algorithm>
#include <array>

#include "base/Text.h"

namespace otpix::cli {
namespace {

using editor::QuestionKind;

// The help lists kinds in this order, and AnswerKind matches these names without regard to case.
constexpr std::array kKinds{
    QuestionKindName{QuestionKind::Switch, "switch",
                     "select the chip in the tool instead of the one named"},
    QuestionKindName{QuestionKind::Conflict, "conflict",
                     "program over an existing configuration on the IC"},
    QuestionKindName{QuestionKind::Firmware, "firmware",
                     "update outdated tool firmware now (no: go on with it)"},
    QuestionKindName{QuestionKind::Note, "note",
                     "KSC510: program despite the I2C reset indication note"},
    QuestionKindName{QuestionKind::Mode, "mode",
                     "KSC520/KSC540: leave Advanced mode, resetting its fields"},
};

// Joins the names with commas for error texts, giving "switch, conflict, firmware, note, mode".
std::string KindList() {
  std::string list;
  for (const QuestionKindName& kind : kKinds) {
    list += (list.empty() ? "" : ", ") + std::string(kind.name);
  }
  return list;
}

}  // namespace

std::span<const QuestionKindName> QuestionKindNames() {
  return kKinds;
}

std::string Answers::AnswerAll(bool yes) {
  // Repeating the same flag is accepted; only --yes after --no, or the reverse, is refused.
  if (all_ && *all_ != yes) return "--yes and --no exclude each other";
  all_ = yes;
  return {};
}

std::string Answers::AnswerKind(std::string_view given) {
  // Without '=', equals is npos and substr keeps the whole text as the name, but the check below
  // still refuses it.
  const std::size_t equals = given.find('=');
  const std::string_view name = given.substr(0, equals);
  const auto kind = std::ranges::find_if(kKinds, [&](const QuestionKindName& known) {
    return base::EqualIgnoringCase(known.name, name);
  });
  if (equals == std::string_view::npos || kind == kKinds.end()) {
    return "--answer takes KIND=yes or KIND=no with KIND one of " + KindList() + ", not '" +
           std::string(given) + "'";
  }
  const std::string_view value = given.substr(equals + 1);
  // The value is matched without regard to case, so "firmware=YES" counts as yes.
  const bool yes = base::EqualIgnoringCase(value, "yes");
  if (!yes && !base::EqualIgnoringCase(value, "no")) {
    return "--answer " + std::string(kind->name) + " takes yes or no, not '" + std::string(value) +
           "'";
  }
  // emplace keeps the first answer, so "note=yes" followed by "NOTE=yes" is harmless, while a
  // later "note=no" is refused.
  const auto [kept, added] = byKind_.emplace(kind->kind, yes);
  if (!added && kept->second != yes) {
    return "--answer " + std::string(kind->name) + " is given both yes and no";
  }
  return {};
}

std::optional<bool> Answers::For(QuestionKind kind) const {
  // A kind's own answer wins: --no with --answer firmware=yes gives yes for Firmware and no for
  // every other kind.
  if (const auto named = byKind_.find(kind); named != byKind_.end()) return named->second;
  return all_;
}

bool Answers::Accepts(QuestionKind kind) const {
  const auto named = byKind_.find(kind);
  // all_ is ignored here, so --yes alone never makes this true.
  return named != byKind_.end() && named->second;
}

}  // namespace otpix::cli
