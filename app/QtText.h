#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace otpix::app {

// The core's texts are UTF-8 (definition texts are converted before they reach a window).
inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) {
  return text.toStdString();
}

}  // namespace otpix::app
