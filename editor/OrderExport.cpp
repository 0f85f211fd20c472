#include "editor/OrderExport.h"

#include <cstdio>
#include <span>

#include "devicedata/AnsiText.h"
#include "editor/Crc16.h"
#include "editor/SaveAndReport.h"

namespace otpix::editor {

std::string FormatOrderExport(const OrderDetails& details) {
  std::string text = "Date : " + devicedata::Utf8ToAnsi(details.date) + "\r\n" +
                     "Time : " + devicedata::Utf8ToAnsi(details.time) + "\r\n" +
                     "Program : Kelvra Otpix V" + details.programVersion + "\r\n" +
                     "Device ID : " + details.deviceId + "\r\n" +
                     "Partnumber : " + details.partNumber + "\r\n" + "CRC#";
  const std::uint16_t crc =
      Crc16CcittFalse(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(crc));
  return text + digits;
}

bool ExportOrderDetails(const std::string& path, const OrderDetails& details, EditorUi& ui) {
  return SaveAndReport(path, FormatOrderExport(details), "The order details",
                       "Order details saved successfully", ui);
}

}  // namespace otpix::editor
