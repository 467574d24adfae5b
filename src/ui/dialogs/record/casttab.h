#pragma once

#include "core/catalogue/mediaitem.h"
#include "ui/dialogs/record/drawnlist.h"
#include "ui/dialogs/record/itembinder.h"
#include "ui/dialogs/record/listcommands.h"
#include "ui/dialogs/record/sublistpage.h"

class QCheckBox;
class QComboBox;
class QHeaderView;
class QLineEdit;
class QPushButton;

namespace velmora {
class Collation;
class MessageService;
}  // namespace velmora

namespace velmora::ui {

// Tab "Postavy" of a film: the cast and crew in a two-line list, the fields of the selected
// entry, and sorting by actor or by character in the collating order.
class CastTab final : public QWidget {
  Q_OBJECT

 public:
  CastTab(MessageService& messages, const Collation& order, QWidget* parent = nullptr);

  // Works on the cast of the working copy from now on, which outlives that use, and shows it.
  // A record that is no film shows no cast.
  void showRecord(TNMediaItem& working);

 private:
  void paintRow(const DrawnList::Row& row) const;
  void showMember(TNMediaVideoPostava* member);
  void sort(editing::CastSortKey key);

  const Collation& order_;
  QHeaderView* header_;
  DrawnList* list_;
  QLineEdit* actor_;
  QLineEdit* character_;
  QComboBox* type_;
  QCheckBox* leading_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* byActor_;
  QPushButton* byCharacter_;
  ItemBinder<TNMediaVideoPostava> binder_;
  ListCommands<TNMediaVideoPostava> commands_;
};

}  // namespace velmora::ui
