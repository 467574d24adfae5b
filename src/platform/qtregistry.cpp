/*
 * Keeps registry-style keys in per-user INI files through QSettings. open maps a backslash key
 * path to an organisation and application name. Each call opens a fresh QSettings and reads or
 * writes one value; writes sync to disk and report the status.
 */
#include "platform/qtregistry.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace velmora::platform {
namespace {

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::unique_ptr<QSettings> QtRegistry::open(std::string_view key) {
  // "Software\\Org\\Prog" drops Software, giving organisation "Org" and application "Prog". "Prog"
  // alone gives an empty organisation, and an empty key gives "Velmora". Middle parts are ignored,
  // so "Software\\Org\\X\\Prog" maps like "Software\\Org\\Prog".
  QStringList parts = qt(key).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front() == QLatin1String("Software")) {
    parts.pop_front();
  }
  const QString organisation = parts.size() > 1 ? parts.front() : QString();
  const QString application = parts.isEmpty() ? QStringLiteral("Velmora") : parts.back();
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation,
                                     application);
}

bool QtRegistry::keyExists(std::string_view key) const {
  return QFileInfo::exists(open(key)->fileName());
}

std::optional<std::string> QtRegistry::readString(std::string_view key,
                                                  std::string_view name) const {
  const QVariant value = open(key)->value(qt(name));
  if (!value.isValid()) {
    return std::nullopt;
  }
  return value.toString().toStdString();
}

std::optional<std::int32_t> QtRegistry::readInteger(std::string_view key,
                                                    std::string_view name) const {
  const QVariant value = open(key)->value(qt(name));
  bool ok = false;
  // toInt fails for a missing value or non-numeric text, which gives nothing rather than 0.
  const int number = value.toInt(&ok);
  return ok ? std::optional<std::int32_t>(number) : std::nullopt;
}

bool QtRegistry::writeString(std::string_view key, std::string_view name, std::string_view value) {
  auto settings = open(key);
  settings->setValue(qt(name), qt(value));
  settings->sync();
  return settings->status() == QSettings::NoError;
}

bool QtRegistry::writeInteger(std::string_view key, std::string_view name, std::int32_t value) {
  auto settings = open(key);
  settings->setValue(qt(name), value);
  settings->sync();
  return settings->status() == QSettings::NoError;
}

bool QtRegistry::removeKey(std::string_view key) {
  QString file;
  {
    auto settings = open(key);
    // Empties what Qt keeps of the file in memory too, so a later read finds nothing.
    settings->clear();
    settings->sync();
    file = settings->fileName();
  }
  // Success when the file is already gone or was deleted. The inner scope ends the QSettings
  // first, so its own sync on destruction cannot recreate the file afterwards.
  return !QFileInfo::exists(file) || QFile::remove(file);
}

}  // namespace velmora::platform
