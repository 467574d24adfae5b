#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/base/tnstring.h"

// Conversions at the boundary between the model's code page 1250 texts and Qt's Unicode.
namespace velmora::ui {

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString fromCp1250(std::string_view bytes);
inline QString fromCp1250(const TNString& text) {
  return fromCp1250(text.view());
}

// The text in code page 1250; characters it cannot hold become '?' and are counted.
TNString toCp1250(const QString& text, std::size_t* unmappable = nullptr);

}  // namespace velmora::ui
