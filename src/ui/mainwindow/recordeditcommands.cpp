/*
 * Opens the record editor for new and existing records, and refreshes the catalogue page when the
 * editor reports a save. Both new-record paths first check that the catalogue has room, and show
 * the full-catalogue message when it has none. The kind comes either from the choice page or from
 * the caller. The dialogs report back only through the TNGlobal flags chosenRecordKind and
 * recordSaved, which are cleared before each dialog opens and read once it returns.
 */
#include "ui/mainwindow/recordeditcommands.h"

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/catalogue/mediaitem.h"
#include "core/listview/recordcommands.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {
namespace {

constexpr const char* kEditorPage = "ZaznamAudioVideoKniha";
constexpr const char* kChoicePage = "PridatZaznam";

bool isRecordKind(std::int32_t kind) {
  return kind == TNMediaItem::kAudio || kind == TNMediaItem::kVideo || kind == TNMediaItem::kKniha;
}

}  // namespace

RecordEditCommands::RecordEditCommands(Services services, DialogManager& dialogs,
                                       CataloguePage& page)
    : services_(services), dialogs_(dialogs), page_(page) {}

void RecordEditCommands::newRecord() {
  if (!roomForRecord()) {
    return;
  }
  TNGlobal& global = services_.objects.global;
  // Cleared first, so a choice page left without a pick leaves 0; isRecordKind rejects 0 and no
  // editor opens.
  global.chosenRecordKind = 0;
  dialogs_.open(kChoicePage, 0, 0);
  const std::int32_t kind = global.chosenRecordKind;
  if (isRecordKind(kind)) {
    // Index -1 opens the editor on a new record, as against the catalogue position that editRecord
    // passes.
    openEditor(-1, kind);
  }
}

void RecordEditCommands::newRecordOfKind(std::int32_t kind) {
  if (roomForRecord()) {
    openEditor(-1, kind);
  }
}

void RecordEditCommands::editCurrentRecord() {
  editRecord(page_.view().currentRecord());
}

void RecordEditCommands::editRecord(std::int32_t position) {
  const TNMediaList& catalogue = services_.objects.catalogue;
  // A position outside the catalogue opens nothing. The record's own Typ gives the editor its
  // kind.
  if (catalogue.contains(position)) {
    openEditor(position, catalogue.record(position).Typ);
  }
}

bool RecordEditCommands::roomForRecord() {
  if (recordcommands::canAddRecord(static_cast<std::size_t>(services_.objects.catalogue.count()))) {
    return true;
  }
  services_.messages.show(recordcommands::kFullTitle, recordcommands::kFullMessage,
                          MessageIcon::Information, MessageButtons::Ok);
  return false;
}

void RecordEditCommands::openEditor(std::int32_t index, std::int32_t kind) {
  TNGlobal& global = services_.objects.global;
  // Cleared so that a save from an earlier editor session cannot cause a refresh after this one is
  // cancelled.
  global.recordSaved = false;
  dialogs_.open(kEditorPage, index, kind);
  if (global.recordSaved) {
    // The saved record may belong on other tabs or in another place of the sorted rows.
    page_.refreshCatalogue();
  }
}

}  // namespace velmora::ui
