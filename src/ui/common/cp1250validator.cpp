/*
 * Checks an edit's text by converting it to code page 1250 and counting the characters that do not
 * map. It compares the text with the last accepted one to tell a single typed character, which is
 * refused, from a longer insertion, which is repaired.
 */
#include "ui/common/cp1250validator.h"

#include <algorithm>

#include "ui/common/text.h"

namespace velmora::ui {
namespace {

bool mappable(const QString& text) {
  std::size_t unmappable = 0;
  (void)toCp1250(text, &unmappable);
  return unmappable == 0;
}

}  // namespace

QValidator::State Cp1250Validator::validate(QString& input, int& position) const {
  if (mappable(input)) {
    accepted_ = input;
    return Acceptable;
  }
  // What was inserted since the last accepted text.
  const qsizetype shorter = std::min(input.size(), accepted_.size());
  qsizetype prefix = 0;
  while (prefix < shorter && input[prefix] == accepted_[prefix]) {
    ++prefix;
  }
  // The suffix stops where the prefix ends, so the two never overlap: going from "ab" to "abb"
  // gives prefix 2 and suffix 0, leaving "b" as the insertion.
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         input[input.size() - 1 - suffix] == accepted_[accepted_.size() - 1 - suffix]) {
    ++suffix;
  }
  const QList<uint> inserted = input.mid(prefix, input.size() - prefix - suffix).toUcs4();
  // One code point or none counts as typing, and refusing it keeps the edit's previous text.
  if (inserted.size() <= 1) {
    return Invalid;  // typed
  }
  QString replaced;
  for (const uint codePoint : inserted) {
    const char32_t character = codePoint;
    const QString one = QString::fromUcs4(&character, 1);
    replaced += mappable(one) ? one : QStringLiteral("?");
  }
  QString result = input.left(prefix) + replaced + input.right(suffix);
  if (!mappable(result)) {
    return Invalid;
  }
  input = result;
  // Puts the cursor just after the repaired insertion.
  position = static_cast<int>(prefix + replaced.size());
  accepted_ = input;
  return Acceptable;
}

}  // namespace velmora::ui
