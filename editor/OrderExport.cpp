/*
 * Builds the order export text and writes it through SaveAndReport. FormatOrderExport converts
 * date and time from UTF-8, joins the five fields into CR LF lines and appends a checksum of the
 * whole text.
 */
#include "editor/OrderExport.h"

#include <span>

#include "base/Text.h"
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
  // The CRC covers every byte up to and including "CRC#", so a reader checks it over all the text
  // before the four digits.
  const std::uint16_t crc =
      Crc16CcittFalse(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
  return text + base::HexDigits(crc, 4);
}

bool ExportOrderDetails(const std::string& path, const OrderDetails& details, EditorUi& ui) {
  return SaveAndReport(path, FormatOrderExport(details), "The order details",
                       "Order details saved successfully", ui);
}

}  // namespace otpix::editor
