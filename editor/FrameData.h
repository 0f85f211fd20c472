#pragma once

#include "families/FrameData.h"

// The special frames' controls are facts of their families; the editor's frame model reads them
// under these names.
namespace otpix::editor {

using families::DragBand;
using families::FieldRange;
using families::FrameData;
using families::FrameHandler;
using families::FrameSlider;
using families::kInternal;
using families::kKsc520FrameData;
using families::kKsc540FrameData;
using families::kProxLevelEntries;
using families::kSensitivityEntries;
using families::kT04Entries;
using families::kT04Low;
using families::OutputModeText;
using families::ScaleChoice;
using families::ScalePoint;
using families::SliderData;
using families::SliderScale;
using families::Stepping;

}  // namespace otpix::editor
