/*
 * Hands web and mail addresses to the desktop through QDesktopServices, but only after handsOver
 * accepts them. It opens existing regular files by their absolute file URL.
 */
#include "platform/qtdesktop.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <system_error>

namespace velmora::platform {

bool QtDesktop::handsOver(const QUrl& url) {
  if (!url.isValid()) {
    return false;
  }
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    return !url.host().isEmpty();
  }
  if (scheme == QLatin1String("mailto")) {
    return !url.path().isEmpty();
  }
  return false;
}

bool QtDesktop::openAddress(std::string_view address) {
  // Tolerant parsing, as the address may be typed by hand (blanks, accented letters).
  const QUrl url(
      QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())).trimmed(),
      QUrl::TolerantMode);
  return handsOver(url) && QDesktopServices::openUrl(url);
}

// A missing file or a directory gives false before Qt is called; the error_code overloads keep
// filesystem from throwing.
bool QtDesktop::openFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return false;
  }
  const auto absolute = std::filesystem::absolute(file, error);
  if (error) {
    return false;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(absolute.string())));
}

}  // namespace velmora::platform
