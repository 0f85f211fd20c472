#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "tests/support/TestFiles.h"

namespace otpix::editor::testing {

// Message boxes answered from a script (OK when the script is empty) and recorded.
class ScriptedUi : public EditorUi {
 public:
  struct Box {
    BoxIcon icon;
    std::string text;
    BoxButtons buttons;
  };

  BoxAnswer ShowMessageBox(BoxIcon icon, std::string_view text, BoxButtons buttons) override {
    boxes.push_back({icon, std::string(text), buttons});
    if (answers.empty()) return BoxAnswer::Ok;
    const BoxAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void AddInfoLine(std::string_view text) override { infoLines.emplace_back(text); }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) texts.push_back(box.text);
    return texts;
  }

  std::deque<BoxAnswer> answers;
  std::vector<Box> boxes;
  std::vector<std::string> infoLines;
};

// A timer that runs only when the test fires it.
class ManualTimer : public Timer {
 public:
  void Start(std::chrono::milliseconds delay, std::function<void()> callback) override {
    pendingDelay = delay;
    pending = std::move(callback);
  }
  void Stop() override { pending = nullptr; }
  void Fire() {
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback) callback();
  }

  std::function<void()> pending;
  std::chrono::milliseconds pendingDelay{0};
};

struct CountingEvents : EditorEvents {
  void PanelRebuilt() override { ++rebuilds; }
  void SelectionApplied() override { ++selectionsApplied; }
  void SpecialFrameChanged() override { ++frameChanges; }
  int rebuilds = 0;
  int selectionsApplied = 0;
  int frameChanges = 0;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() : path(otpix::testfiles::NewTempFolder("otpix-editor")) {}
  ~TempFolder() { std::filesystem::remove_all(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string PathOf(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
};

// The whole file as saved, or empty when it cannot be read.
inline std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(OTPIX_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An editor over a fixture definition, selected as the device of a family and shown the way
// the device selection shows it.
class EditorFixture {
 public:
  EditorFixture(const std::string& fixture, FamilyChoice family, std::string displayName)
      : editor(definition, ui, timer, events) {
    const std::string text = ReadFixture(fixture);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    EXPECT_TRUE(definition.LoadDefinitionText(fixture, {bytes, text.size()}))
        << (definition.FLoadError ? definition.FLoadError->Text() : fixture);
    Show(family, std::move(displayName));
  }
  // A chip's own definition as the program carries it; the family's device name is shown.
  explicit EditorFixture(FamilyChoice family) : editor(definition, ui, timer, events) {
    EXPECT_TRUE(definition.LoadDefinition(family.deviceName)) << family.deviceName;
    Show(family, family.deviceName);
  }

  OptionModel& model() { return editor.Model(); }
  const std::vector<devicedata::TItem>& items() { return definition.List; }
  const std::vector<PanelRow>& rows() { return editor.Model().Panel().rows; }

  // The index of the row whose title is given; fails the test when there is none.
  int Row(const std::string& title) {
    for (std::size_t k = 0; k < rows().size(); ++k) {
      if (rows()[k].title == title) return static_cast<int>(k);
    }
    ADD_FAILURE() << "no row " << title;
    return -1;
  }
  void Choose(const std::string& title, const std::string& caption) {
    EXPECT_TRUE(model().SetComboIndex(Row(title), caption)) << title << " " << caption;
  }
  std::string Shown(const std::string& title) { return rows()[Row(title)].ShownCaption(); }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const PanelRow& row : rows()) titles.push_back(row.title);
    return titles;
  }
  // Types text into the fuse string box and presses "Set Selection".
  bool Type(const std::string& text) {
    editor.Box().SetText(text);
    return editor.Entry().SetSelection();
  }

  devicedata::TDeviceDefinition definition;
  ScriptedUi ui;
  ManualTimer timer;
  CountingEvents events;
  ConfigurationEditor editor;

 private:
  void Show(const FamilyChoice& family, std::string displayName) {
    EXPECT_FALSE(definition.ParseBlock(definition.FMainHeading).has_value());
    definition.FFirstRead = false;
    editor.SelectDevice(family, std::move(displayName));
    editor.ShowDefinition();
  }
};

inline const FamilyChoice kKsc432{Family::KSC432, false, "KSC432"};

}  // namespace otpix::editor::testing
