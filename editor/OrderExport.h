#pragma once

#include <string>

#include "editor/EditorUi.h"

namespace otpix::editor {

// The five fields of an order export. date and time come as formatted by the window layer in
// UTF-8; the device ID and the part number are text of the definition's code page.
struct OrderDetails {
  std::string date;
  std::string time;
  std::string programVersion;
  std::string deviceId;
  std::string partNumber;
};

// The file's bytes in Windows-1252: five lines ended by CR LF, then "CRC#" and the
// CRC-16/CCITT-FALSE of everything before it as four upper-case hexadecimal digits.
std::string FormatOrderExport(const OrderDetails& details);

// Writes the export to path (atomically) and adds "Order details saved successfully" to the
// message list; a failed write is shown as an error instead. True when the file was written.
bool ExportOrderDetails(const std::string& path, const OrderDetails& details, EditorUi& ui);

}  // namespace otpix::editor
