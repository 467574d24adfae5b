#include "ui/common/qtfiledialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>

#include "ui/common/text.h"

namespace velmora::ui {
namespace {

// "Velmora|*.dtb|Všechny soubory|*.*" → "Velmora (*.dtb)", "Všechny soubory (*)".
QStringList nameFilters(const std::string& filter) {
  const QStringList parts = fromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      // Every file, with or without a dot in its name.
      if (pattern == QStringLiteral("*.*")) {
        pattern = QStringLiteral("*");
      }
    }
    filters << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

// Icons and types of the listed files from their names alone. Qt's own provider reads a file's
// first bytes to guess its type, which never returns for a file in /proc (kmsg) or a FIFO: the
// dialog would hang. Its texts are Czech here, since Qt's Czech catalogue lacks them.
class NameOnlyIconProvider final : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;

  [[nodiscard]] QIcon icon(const QFileInfo& info) const override {
    if (info.isRoot()) {
      return icon(Drive);
    }
    if (info.isDir()) {
      return icon(Folder);
    }
    if (info.isFile()) {
      const QMimeType mime = byName(info);
      for (const QString& name : {mime.iconName(), mime.genericIconName()}) {
        if (QIcon themed = QIcon::fromTheme(name); !themed.isNull()) {
          return themed;
        }
      }
    }
    return icon(File);
  }

  [[nodiscard]] QString type(const QFileInfo& info) const override {
    if (info.isRoot()) {
      return QStringLiteral("Disková jednotka");
    }
    if (info.isDir()) {
      return QStringLiteral("Složka");
    }
    if (info.isFile()) {
      const QMimeType mime = byName(info);
      if (!mime.isDefault()) {
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
      }
      return QStringLiteral("Soubor");
    }
    // A link to nowhere, a FIFO, a socket, a device.
    return info.isSymLink() ? QStringLiteral("Zástupce") : QStringLiteral("Zvláštní soubor");
  }

 private:
  // Called on the dialog's file-information thread as well.
  [[nodiscard]] static QMimeType byName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  }
};

// Sizes and dates of the listed files in the program's locale: Qt's model writes them in the
// environment's ("17 Dec 2026" under C.UTF-8).
class CzechSizesAndDates final : public QIdentityProxyModel {
 public:
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role == Qt::DisplayRole && files != nullptr) {
      const QModelIndex file = mapToSource(index);
      if (index.column() == kSize && !files->isDir(file)) {
        return QLocale().formattedDataSize(files->size(file));
      }
      if (index.column() == kModified) {
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // The columns of QFileSystemModel.
  static constexpr int kSize = 1;
  static constexpr int kModified = 3;
};

}  // namespace

std::optional<FileDialogChoice> QtFileDialogs::ask(const FileDialogRequest& request) {
  const bool save = request.mode == FileDialogMode::Save;
  // Outlives the dialog, which does not own it.
  NameOnlyIconProvider icons;
  QFileDialog dialog(QApplication::activeWindow(), fromUtf8(request.title));
  // Qt's own dialog speaks the program's Czech; a desktop's native one follows the desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&icons);
  // The dialog takes this one over.
  dialog.setProxyModel(new CzechSizesAndDates);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  const QStringList filters = nameFilters(request.filter);
  if (request.mode == FileDialogMode::Folder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  } else {
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
  }
  dialog.setDefaultSuffix(fromUtf8(request.defaultExtension));
  if (!request.initialFolder.empty()) {
    dialog.setDirectory(QFile::decodeName(request.initialFolder.c_str()));
  }
  if (!request.initialName.empty()) {
    dialog.selectFile(QFile::decodeName(request.initialName.c_str()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  FileDialogChoice choice;
  choice.path = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
  choice.filterIndex =
      std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
  return choice;
}

}  // namespace velmora::ui
