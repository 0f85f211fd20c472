#include <algorithm>

#include "editor/SpecialFrame.h"

// The left-hand sliders: a drag snaps to a point by bands, a key or wheel step goes from point
// to point, and the point reached writes its caption into the slider's item.
namespace otpix::editor {

void SpecialFrame::MoveSlider(families::FrameSlider slider, int position) {
  if (Slider* found = Find(slider)) SetPosition(*found, position);
}

void SpecialFrame::MouseDown(families::FrameSlider slider) {
  if (Has(slider)) dragging_ = true;
}

void SpecialFrame::MouseUp(families::FrameSlider slider) {
  if (!Has(slider)) return;
  dragging_ = false;
  if (Find(slider)->data->stepping == families::Stepping::TwoPoints) stepOrigin_ = Position(slider);
}

void SpecialFrame::MouseEnter(families::FrameSlider slider) {
  if (!Has(slider) || focused_ == slider) return;
  focused_ = slider;
  stepOrigin_ = Position(slider);
}

void SpecialFrame::SetPosition(Slider& slider, int position) {
  position = std::clamp(position, 0, slider.data->maximum);
  if (position == slider.position) return;
  slider.position = position;
  SliderChange(slider);
}

// A snap or step sets the position again, which runs this handler once more at the point
// reached; there the bands and steps leave the point where it is and only its caption is written.
void SpecialFrame::SliderChange(Slider& slider) {
  const bool quiet = updating_ || syncing_;
  if (quiet && !slider.data->writesWhileUpdating) return;
  if (!quiet && dragging_) {
    int point = slider.position;
    for (const families::DragBand& band : ScaleIn(slider).bands) {
      if (band.from <= slider.position) point = band.point;
    }
    SetPosition(slider, point);
  } else if (!quiet) {
    if (const std::optional<int> target = StepTarget(slider)) {
      stepOrigin_ = *target;
      SetPosition(slider, *target);
    }
  }
  const std::optional<int> k = ItemIndex(slider.data->item);
  if (!k) return;
  for (const families::ScalePoint& point : ScaleIn(slider).points) {
    if (point.position == slider.position) {
      static_cast<void>(model_.SetComboIndex(*k, point.caption));
    }
  }
}

// Where a key or wheel step from the origin ends. Beyond the scale's ends the slider goes back
// to the end; otherwise it goes to the origin's neighbouring point, and an origin that is no
// point of the scale moves nothing.
std::optional<int> SpecialFrame::StepTarget(const Slider& slider) const {
  const auto& points = ScaleIn(slider).points;
  const int p = slider.position;
  if (p == stepOrigin_) return std::nullopt;
  if (p > points.back().position) return points.back().position;
  if (p < points.front().position) return points.front().position;
  if (slider.data->stepping == families::Stepping::TwoPoints) {
    return p > stepOrigin_ ? points.back().position : points.front().position;
  }
  const auto origin = std::ranges::find(points, stepOrigin_, &families::ScalePoint::position);
  if (origin == points.end()) return std::nullopt;
  if (p > stepOrigin_) {
    if (origin + 1 == points.end()) return std::nullopt;
    return (origin + 1)->position;
  }
  if (origin == points.begin()) return std::nullopt;
  return (origin - 1)->position;
}

}  // namespace otpix::editor
