#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/ConfigurationEditor.h"

namespace otpix::cli {

enum class PanelMode { Simple, Advanced };

// "simple" or "advanced" (letter case ignored); none for anything else.
[[nodiscard]] std::optional<PanelMode> ParsePanelMode(const std::string& text);

// Puts the option panel of a KSC520/KSC540 into the mode; Simple mode is where a selection
// starts. Returns the problem, empty when done.
[[nodiscard]] std::string ApplyPanelMode(editor::ConfigurationEditor& editor, PanelMode mode);

// Sets one control of the special option frame from "NAME=VALUE" as the user would in the
// window: a drop-down by its label and an entry ("Sensitivity Selection=Internal"), a slider by
// its group and caption and a letter of its scale ("Touch CH [7:0]=B"; the group alone where it
// holds one slider). Names and values ignore letter case. Returns the problem, naming the valid
// names or values, empty when set.
[[nodiscard]] std::string ApplyFrameControl(editor::ConfigurationEditor& editor,
                                            const std::string& assignment);

// The frame's controls and what each shows now (a slider between points shows nothing).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> FrameControlValues(
    editor::SpecialFrame& frame);

}  // namespace otpix::cli
