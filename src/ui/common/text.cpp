/*
 * Converts between the model's code page 1250 bytes and QString by way of UTF-8. It also turns
 * stored multi-line texts into LF-only memo text and back.
 */
#include "ui/common/text.h"

#include "protocol/cp1250.h"

namespace velmora::ui {

QString fromCp1250(std::string_view bytes) {
  return fromUtf8(cp1250::toUtf8(bytes));
}

TNString toCp1250(const QString& text, std::size_t* unmappable) {
  const QByteArray utf8 = text.toUtf8();
  auto encoded = cp1250::fromUtf8(std::string_view(utf8.constData(), utf8.size()));
  if (unmappable != nullptr) {
    *unmappable = encoded.unmappable;
  }
  return TNString(encoded.bytes);
}

MemoText memoForEditing(const TNString& stored) {
  const std::string_view bytes = stored.view();
  // A text without any LF counts as CR LF, so an empty or one-line text gets CR LF when stored.
  // For example, "a\nb" gives false and "a\r\nb" gives true.
  const bool crLf =
      bytes.find("\r\n") != std::string_view::npos || bytes.find('\n') == std::string_view::npos;
  QString text = fromCp1250(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return {text, crLf};
}

TNString memoForStoring(QString text, bool crLf) {
  // When crLf is false, the LF-only text is stored unchanged.
  if (crLf) {
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  }
  return toCp1250(text);
}

}  // namespace velmora::ui
