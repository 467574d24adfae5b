#pragma once

#include "core/catalogue/mediaitem.h"
#include "ui/dialogs/record/drawnlist.h"
#include "ui/dialogs/record/itembinder.h"
#include "ui/dialogs/record/listcommands.h"
#include "ui/dialogs/record/sublistpage.h"

class QHeaderView;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {
class MessageService;
}

namespace velmora::ui {

// Tab "Kapitoly" of a book: the chapters with their numbers, and the fields of the selected one.
class ChaptersTab final : public QWidget {
  Q_OBJECT

 public:
  explicit ChaptersTab(MessageService& messages, QWidget* parent = nullptr);

  // Works on the chapters of the working copy from now on, which outlives that use, and shows
  // them. A record that is no book shows no chapters.
  void showRecord(TNMediaItem& working);

 private:
  void paintRow(const DrawnList::Row& row) const;

  QHeaderView* header_;
  DrawnList* list_;
  QLineEdit* name_;
  QLineEdit* number_;
  QLineEdit* firstPage_;
  QLineEdit* pageCount_;
  QPlainTextEdit* description_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  ItemBinder<TNMediaKnihaKapitola> binder_;
  ListCommands<TNMediaKnihaKapitola> commands_;
};

}  // namespace velmora::ui
