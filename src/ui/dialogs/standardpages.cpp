/*
 * Builds the registry that maps each dialog page name to the code that constructs its page. The
 * rows of the shared page table go in first. Then each named page is tied either to a class
 * through setPage, or to a creator lambda when building the page needs more than the dialog
 * context. The lookup list pages are added last, one creator per entry of lookupPages(), and all
 * of them build the same LookupListPage class.
 */
#include "ui/dialogs/standardpages.h"

#include "platform/environmentsystemproxy.h"

#include "ui/dialogs/accounts/accountsettingspage.h"
#include "ui/dialogs/accounts/loginpage.h"
#include "ui/dialogs/accounts/newaccountpage.h"
#include "ui/dialogs/backups/automaticbackuppage.h"
#include "ui/dialogs/contacts/addressbookpage.h"
#include "ui/dialogs/contacts/birthdaypage.h"
#include "ui/dialogs/contacts/contactgroupspage.h"
#include "ui/dialogs/contacts/contactpage.h"
#include "ui/dialogs/database/columnspage.h"
#include "ui/dialogs/database/databasepropertiespage.h"
#include "ui/dialogs/database/enterdatabasepasswordpage.h"
#include "ui/dialogs/database/setdatabasepasswordpage.h"
#include "ui/dialogs/dialogpagetable.h"
#include "ui/dialogs/info/aboutpage.h"
#include "ui/dialogs/info/makercontactpage.h"
#include "ui/dialogs/info/vitezepage.h"
#include "ui/dialogs/loans/loaneditorpage.h"
#include "ui/dialogs/loans/loansoverviewpage.h"
#include "ui/dialogs/lookups/lookuplistpage.h"
#include "ui/dialogs/lookups/lookuppagetexts.h"
#include "ui/dialogs/online/proxypage.h"
#include "ui/dialogs/online/recommendationpage.h"
#include "ui/dialogs/record/addrecordpage.h"
#include "ui/dialogs/record/foundrecordpage.h"
#include "ui/dialogs/record/recordeditorpage.h"

namespace velmora::ui {

DialogPageRegistry standardDialogPages() {
  DialogPageRegistry pages;
  // The table's rows are added before any builder, so every setPage and setCreator call below
  // attaches a page class to a name the registry already holds.
  pages.addRows(dialogPageTable());
  pages.setPage<AboutPage>("OProgramu");
  pages.setPage<MakerContactPage>("KontaktNaVyrobce");
  pages.setPage<ViteZePage>("ViteZe");
  pages.setPage<AddRecordPage>("PridatZaznam");
  pages.setPage<DatabasePropertiesPage>("VlastnostiDatabaze");
  pages.setPage<SetDatabasePasswordPage>("NastavitHesloDatabaze");
  pages.setPage<EnterDatabasePasswordPage>("ZadatHesloDatabaze");
  pages.setPage<ColumnsPage>("Sloupce");
  pages.setPage<AutomaticBackupPage>("AutomatickeZalohovani");
  pages.setPage<RecordEditorPage>("ZaznamAudioVideoKniha");
  pages.setPage<FoundRecordPage>("AutomatickyZaznam");
  pages.setPage<LoansOverviewPage>("Pujcky");
  pages.setPage<LoanEditorPage>("Pujcka");
  pages.setPage<ContactPage>("NovyKontakt");
  pages.setPage<ContactGroupsPage>("SkupinyKontaktu");
  pages.setPage<AddressBookPage>("Adresar");
  pages.setPage<BirthdayPage>("Narozeniny");
  // A creator is used here instead of setPage because ProxyPage takes a second constructor
  // argument, the system proxy reader, besides the context.
  pages.setCreator("Proxy", [](const DialogContext& context) {
    // It only reads the environment, so one serves every page.
    static const platform::EnvironmentSystemProxy systemProxy;
    return std::make_unique<ProxyPage>(context, systemProxy);
  });
  pages.setPage<RecommendationPage>("DoporucitProgram");
  pages.setPage<LoginPage>("Login");
  pages.setPage<NewAccountPage>("NovyUzivatel");
  pages.setPage<AccountSettingsPage>("NastaveniUzivatele");
  // Each entry of lookupPages() is registered under its own page name; the pages built differ only
  // in the texts they are given.
  for (const LookupPageTexts& texts : lookupPages()) {
    pages.setCreator(texts.page, [&texts](const DialogContext& context) {
      return std::make_unique<LookupListPage>(context, texts);
    });
  }
  return pages;
}

}  // namespace velmora::ui
