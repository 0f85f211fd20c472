#pragma once

#include <QPushButton>
#include <QTest>

#include "app/QtText.h"
#include "app/SelectionWindow.h"
#include "families/ChipButtons.h"

namespace otpix::app::testing {

// The group button of a channel group in the selection window.
inline QPushButton* GroupButton(SelectionWindow& window, families::ChipGroup group) {
  const QString name = "CH" + QString::number(static_cast<int>(group) + 1) + "DeviceButton";
  auto* button = window.findChild<QPushButton*>(name);
  if (button == nullptr) qFatal("no group button %s", qPrintable(name));
  return button;
}

// The widget of a chip button (KSC420 → KSC420Button).
inline QPushButton* ChipButtonWidget(SelectionWindow& window, const families::ChipButton& chip) {
  return window.findChild<QPushButton*>(ToQt(chip.name) + "Button");
}

// What the user does to choose a chip by its button: the chip's group to the front, then a click
// on the button.
inline void ClickChipButton(SelectionWindow& window, const QString& name) {
  const families::ChipButton* chip = families::FindChipButton(FromQt(name));
  QPushButton* button = chip != nullptr ? ChipButtonWidget(window, *chip) : nullptr;
  if (button == nullptr) qFatal("no chip button %s", qPrintable(name));
  QPushButton* group = GroupButton(window, chip->group);
  if (!group->isChecked()) QTest::mouseClick(group, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace otpix::app::testing
