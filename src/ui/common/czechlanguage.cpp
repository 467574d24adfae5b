/*
 * Makes Czech the default locale for dates and numbers. It then installs the first of Qt's Czech
 * catalogues that loads from Qt's translations folder, trying the combined catalogue before the
 * base one.
 */
#include "ui/common/czechlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace velmora::ui {

Q_LOGGING_CATEGORY(lcLanguage, "velmora.language")

bool useCzechLanguage(QCoreApplication& app) {
  const QLocale czech(QLocale::Czech, QLocale::Czechia);
  QLocale::setDefault(czech);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // "qt" gathers the catalogues of Qt's modules; "qtbase" alone where only that is installed.
  for (const char* catalogue : {"qt", "qtbase"}) {
    // The application owns the translator. One that fails to load is deleted at once, so at most
    // one is installed.
    auto* translator = new QTranslator(&app);
    // The file name is built from the catalogue, the "_" separator and the Czech locale's name.
    if (translator->load(czech, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
    delete translator;
  }
  qCWarning(lcLanguage) << "Qt's Czech translations are not installed in" << folder
                        << "(qt6-translations-l10n): Qt's own texts stay English";
  return false;
}

}  // namespace velmora::ui
