#pragma once

namespace otpix::editor {

// What the editor tells the window and the workflows; every notice is optional.
class EditorEvents {
 public:
  virtual ~EditorEvents() = default;

  // The rows were built anew: the window recreates its labels, drop-downs and lines.
  virtual void PanelRebuilt() {}
  // A set-selection action has applied a fuse string: the read workflow shows the selection.
  virtual void SelectionApplied() {}
  // KSC520/KSC540: bring the special option frame into line with the selection. The
  // configuration editor owns the frame and serves this itself.
  virtual void SpecialFrameSync() {}
  // KSC520/KSC540: the reset action puts the special option frame back to its defaults; served
  // by the configuration editor like SpecialFrameSync.
  virtual void SpecialFrameDefaults() {}
  // The special option frame changed without the user touching it (defaults, reset, a typed
  // fuse string, read marks): the window mirrors it anew.
  virtual void SpecialFrameChanged() {}
  // The panel went to Simple (true) or Advanced (false) mode: the IC data panel may be redrawn.
  virtual void ModeSwitched(bool /*simple*/) {}
};

}  // namespace otpix::editor
