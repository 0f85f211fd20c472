/*
 * Checks a parsed command line's files before any work runs. Each --config step's file is read
 * under the configuration size limit. When a state file is given, none of --save, -o and --log may
 * name it. The first problem found comes back as a message, and an empty string means every check
 * passed.
 */
#include "cli/InputFiles.h"

#include <filesystem>
#include <system_error>

#include "base/AtomicFile.h"
#include "editor/ConfigFile.h"

namespace otpix::cli {
namespace {

// Whether two names lead to one file, also when neither exists yet.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // When equivalent cannot decide, as for a file not yet created, the names are compared again
  // after resolving them.
  if (std::filesystem::equivalent(a, b, error) && !error) return true;
  const auto resolvedA = std::filesystem::weakly_canonical(a, error);
  if (error) return a == b;
  const auto resolvedB = std::filesystem::weakly_canonical(b, error);
  return error ? a == b : resolvedA == resolvedB;
}

}  // namespace

std::string CheckFiles(const Invocation& invocation) {
  for (const SelectionStep& step : invocation.selection) {
    if (step.kind != SelectionStep::Kind::Config) continue;
    const base::Result<std::string> file =
        base::ReadRegularFile(step.value, editor::kMaxConfigurationFileBytes);
    if (!file) {
      return "--config " + step.value + ": the configuration file was not loaded (" +
             file.Reason() + ")";
    }
  }
  if (invocation.simState.empty()) return {};
  for (const auto& [option, target] :
       {std::pair{"--save", &invocation.save}, std::pair{"-o", &invocation.output},
        std::pair{"--log", &invocation.log}}) {
    if (*target && SameFile(**target, invocation.simState)) {
      return std::string(option) + " " + **target + ": that is the state file; give another file";
    }
  }
  return {};
}

}  // namespace otpix::cli
