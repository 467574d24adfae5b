/*
 * Each command hands the work to the dialog manager and then calls showCurrentTab on the catalogue
 * view. The page then redraws with the loans as the dialog left them.
 */
#include "ui/mainwindow/loancommands.h"

#include "core/app/appobjects.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {

LoanCommands::LoanCommands(Services services, DialogManager& dialogs, CataloguePage& page)
    : services_(services), dialogs_(dialogs), page_(page) {}

void LoanCommands::openOverview() {
  dialogs_.open("Pujcky", 0, 0);
  page_.view().showCurrentTab();
}

void LoanCommands::lendCurrentRecord() {
  CatalogueView& view = page_.view();
  const std::int32_t position = view.currentRecord();
  const TNMediaList& catalogue = services_.objects.catalogue;
  if (!catalogue.contains(position)) {
    return;
  }
  const TNMediaItem& record = catalogue.record(position);
  // A lent record (Pujceno not zero) opens its loan IDPujcky; otherwise -1 is passed with the
  // record's position, so the editor starts a new loan.
  dialogs_.open("Pujcka", record.Pujceno != 0 ? record.IDPujcky : -1, position);
  view.showCurrentTab();
}

}  // namespace velmora::ui
