#pragma once

#include "ui/common/services.h"

namespace velmora::ui {

class CataloguePage;
class DialogManager;

// The main window's loan commands: "Přehled půjček" opens the loans overview, "Půjčit / Vrátit"
// the loan editor for the list's current record (its open loan when it is lent, a new loan
// otherwise). Afterwards the current tab is shown again, so the list, its lent column, the
// preview and the lend captions show the loans as they now are.
class LoanCommands {
 public:
  LoanCommands(Services services, DialogManager& dialogs, CataloguePage& page);

  void openOverview();
  // Nothing without a current record.
  void lendCurrentRecord();

 private:
  Services services_;
  DialogManager& dialogs_;
  CataloguePage& page_;
};

}  // namespace velmora::ui
