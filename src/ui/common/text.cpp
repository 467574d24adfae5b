#include "ui/common/text.h"

#include "core/base/cp1250.h"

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

}  // namespace velmora::ui
