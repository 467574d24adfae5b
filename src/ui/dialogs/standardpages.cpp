#include "ui/dialogs/standardpages.h"

#include "ui/dialogs/dialogpagetable.h"
#include "ui/dialogs/info/aboutpage.h"
#include "ui/dialogs/info/makercontactpage.h"
#include "ui/dialogs/info/vitezepage.h"

namespace velmora::ui {

DialogPageRegistry standardDialogPages() {
  DialogPageRegistry pages;
  pages.addRows(dialogPageTable());
  pages.setPage<AboutPage>("OProgramu");
  pages.setPage<MakerContactPage>("KontaktNaVyrobce");
  pages.setPage<ViteZePage>("ViteZe");
  return pages;
}

}  // namespace velmora::ui
