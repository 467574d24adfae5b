#include "ui/common/qtfiledialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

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

}  // namespace

std::optional<FileDialogChoice> QtFileDialogs::ask(const FileDialogRequest& request) {
  const bool save = request.mode == FileDialogMode::Save;
  QFileDialog dialog(QApplication::activeWindow(), fromUtf8(request.title));
  // Qt's own dialog speaks the program's Czech; a desktop's native one follows the desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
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
