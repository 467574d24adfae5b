#pragma once

#include <cstdint>

#include "ui/common/services.h"

namespace velmora::ui {

class CataloguePage;
class DialogManager;

// The commands that open the record editor: a new record, after the choice of its kind or of a
// given kind, and the record of a row. After the editor saved a record every tab is rebuilt,
// and the list and the preview show the catalogue as it now is.
class RecordEditCommands {
 public:
  RecordEditCommands(Services services, DialogManager& dialogs, CataloguePage& page);

  // Přidat nový záznam: the page PridatZaznam chooses the kind, then the editor opens.
  void newRecord();
  // Audio, Video, Kniha: the editor opens on a new record of that kind.
  void newRecordOfKind(std::int32_t kind);
  // Upravit záznam / Detail: the editor on the list's current record; nothing without one.
  void editCurrentRecord();
  void editRecord(std::int32_t position);

 private:
  // False, after the message, when the catalogue is full.
  bool roomForRecord();
  void openEditor(std::int32_t index, std::int32_t kind);

  Services services_;
  DialogManager& dialogs_;
  CataloguePage& page_;
};

}  // namespace velmora::ui
