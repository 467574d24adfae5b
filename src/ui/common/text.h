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

// A stored multi-line text as a memo edits it: the memo knows only LF, while the catalogue files
// usually hold CR LF. crLf tells which line ends to put back: the stored ones, and CR LF for a
// text that had none.
struct MemoText {
  QString text;
  bool crLf = true;
};
MemoText memoForEditing(const TNString& stored);
TNString memoForStoring(QString text, bool crLf);

}  // namespace velmora::ui
