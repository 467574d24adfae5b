#pragma once

#include <QPixmap>
#include <map>
#include <string>

#include "core/catalogue/mediaitem.h"
#include "ui/dialogs/record/itembinder.h"
#include "ui/dialogs/record/listcommands.h"
#include "ui/dialogs/record/sublistpage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmora {
class CoverStore;
class Desktop;
class FileDialogs;
class MessageService;
class TNSetup;
namespace editing {
class CoverEdit;
}
}  // namespace velmora

namespace velmora::ui {

// Tab "Obaly": the covers of the record, the name and note of the selected one, its picture,
// and the commands that add a cover, give it a picture from the disk, remove and move covers.
// The first cover is the record's main cover; the editor shows it on tab "Základní údaje" and
// hears of every change that may show it differently.
class CoversTab final : public QWidget {
  Q_OBJECT

 public:
  CoversTab(MessageService& messages, FileDialogs& fileDialogs, TNSetup& setup, Desktop& desktop,
            editing::CoverEdit& coverEdit, const CoverStore& covers, QPixmap placeholder,
            QWidget* parent = nullptr);

  // Works on the covers of the working copy from now on, which outlives that use, and shows
  // them.
  void showRecord(TNMediaItem& working);

  // What the cover at the position shows: the placeholder for a cover without a picture (or
  // none at that position), otherwise its thumbnail, decoded on first use and kept.
  [[nodiscard]] QPixmap picture(int position);

 signals:
  // The first cover may show differently: added, removed, moved, a new picture, a new name.
  void mainCoverChanged();

 private:
  void showCover(TNMediaObal* cover);
  void covered(int firstChanged);
  void insertPicture();
  void openPicture();

  MessageService& messages_;
  FileDialogs& fileDialogs_;
  TNSetup& setup_;
  Desktop& desktop_;
  editing::CoverEdit& coverEdit_;
  const CoverStore& covers_;
  QPixmap placeholder_;
  // Decoded thumbnails by their bytes, so a moved cover keeps its picture.
  std::map<std::string, QPixmap, std::less<>> pictures_;

  QListWidget* list_;
  QLineEdit* name_;
  QPlainTextEdit* note_;
  QLabel* preview_;
  QPushButton* add_;
  QPushButton* insert_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  ItemBinder<TNMediaObal> binder_;
  ListCommands<TNMediaObal> commands_;
};

}  // namespace velmora::ui
