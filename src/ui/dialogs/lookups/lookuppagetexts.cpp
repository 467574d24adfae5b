/*
 * Holds the five lookup list editor pages as one constant table and finds a page by its name. Each
 * entry ties a page name to the catalogue list it edits, and to the object names and texts of its
 * controls and messages. The list is reached through two function pointers, both made from one
 * member pointer. LookupListPage keeps a reference to its entry for its whole life, which static
 * storage allows.
 */
#include "ui/dialogs/lookups/lookuppagetexts.h"

#include <algorithm>

#include "core/catalogue/cataloguelookups.h"

namespace velmora::ui {
namespace {

// The same two steps for every list, whatever its class.
template <auto Member>
constexpr TNLookupList& listOf(CatalogueLookups& lists) {
  // listOf<&CatalogueLookups::zvuky> returns lists.zvuky. Passing editLookups or lookups picks the
  // editing copy or the stored list.
  return lists.*Member;
}

// Passes on copyFrom's result. LookupListPage treats false as a failed copy, in prepare as well as
// in store.
template <auto Member>
constexpr bool copyOf(CatalogueLookups& to, const CatalogueLookups& from) {
  return (to.*Member).copyFrom(from.*Member);
}

// Every entry is constant: the function pointers are template instances, so the table needs no
// setup at run time. page is the key that lookupPage matches, and the first match wins.
constexpr LookupPageTexts kPages[] = {
    {.page = "Kategorie",
     .list = listOf<&CatalogueLookups::kategorie>,
     .copy = copyOf<&CatalogueLookups::kategorie>,
     .listName = "list26Kategorie",
     .listHeading = " Seznam kategorií:",
     .nameField = "edit26Kategorie",
     .nameLabel = "Kategorie:",
     .newNameField = "edit26NovaKategorie",
     .newNameLabel = "Nová kategorie:",
     .addButton = "btn26NovaKategorie",
     .addCaption = "Přidat novou kategorii",
     .deleteCaption = "Vymazat vybranou kategorii",
     .unnamed = "Kategorie musí být pojmenována!",
     .newUnnamed = "Nová kategorie musí být pojmenována!",
     .addFailed = "Novou kategorii se nepodařilo přidat!",
     .copyFailed = "Dočasný objekt seznamu kategorií se nepodařilo vytvořit!",
     .saveFailed = "Seznam kategorií se nepodařilo uložit!"},
    {.page = "KlicovaSlova",
     .list = listOf<&CatalogueLookups::keyWords>,
     .copy = copyOf<&CatalogueLookups::keyWords>,
     .listName = "list25KlicovaSlova",
     .listHeading = " Klíčová slova:",
     .nameField = "edit25KeyWord",
     .nameLabel = "Klíčové slovo:",
     .newNameField = "edit25NoveKeyWord",
     .newNameLabel = "Nové klíčové slovo:",
     .addButton = "btn25NoveKeyWord",
     .addCaption = "Přidat nové klíčové slovo",
     .deleteCaption = "Vymazat vybrané klíčové slovo",
     .unnamed = "Klíčové slovo musí být pojmenováno!",
     .newUnnamed = "Nové klíčové slovo musí být pojmenováno!",
     .addFailed = "Nové klíčové slovo se nepodařilo přidat!",
     .copyFailed = "Dočasný objekt seznamu klíčových slov se nepodařilo vytvořit!",
     .saveFailed = "Klíčová slova se nepodařilo uložit!"},
    {.page = "SeznamRegionu",
     .list = listOf<&CatalogueLookups::regiony>,
     .copy = copyOf<&CatalogueLookups::regiony>,
     .listName = "list18Regiony",
     .listHeading = " Seznam regionů:",
     .nameField = "edit18Region",
     .nameLabel = "Region:",
     .newNameField = "edit18NovyRegion",
     .newNameLabel = "Nový region:",
     .addButton = "btn18NovyRegion",
     .addCaption = "Přidat nový region",
     .deleteCaption = "Vymazat vybraný region",
     .unnamed = "Region musí být pojmenován!",
     .newUnnamed = "Nový region musí být pojmenován!",
     .addFailed = "Nový region se nepodařilo přidat!",
     .copyFailed = "Dočasný objekt seznamu regionů se nepodařilo vytvořit!",
     .saveFailed = "Seznam regionů se nepodařilo uložit!"},
    {.page = "SeznamZvuku",
     .list = listOf<&CatalogueLookups::zvuky>,
     .copy = copyOf<&CatalogueLookups::zvuky>,
     .listName = "list19Zvuky",
     .listHeading = " Seznam zvuků:",
     .nameField = "edit19Zvuk",
     .nameLabel = "Zvuk:",
     .newNameField = "edit19NovyZvuk",
     .newNameLabel = "Nový zvuk:",
     .addButton = "btn19NovyZvuk",
     .addCaption = "Přidat nový zvuk",
     .deleteCaption = "Vymazat vybraný zvuk",
     .unnamed = "Zvuková stopa musí být pojmenována!",
     .newUnnamed = "Nová zvuková stopa musí být pojmenována!",
     .addFailed = "Novou zvukovou stopu se nepodařilo přidat!",
     .copyFailed = "Dočasný objekt seznamu zvukových stop se nepodařilo vytvořit!",
     .saveFailed = "Seznam zvukových stop se nepodařilo uložit!"},
    {.page = "SeznamTitulku",
     .list = listOf<&CatalogueLookups::titulky>,
     .copy = copyOf<&CatalogueLookups::titulky>,
     .listName = "list20Titulky",
     .listHeading = " Seznam titulků:",
     .nameField = "edit20Titulky",
     .nameLabel = "Titulky:",
     .newNameField = "edit20NoveTitulky",
     .newNameLabel = "Nové titulky:",
     .addButton = "btn20NoveTitulky",
     .addCaption = "Přidat nové titulky",
     .deleteCaption = "Vymazat vybrané titulky",
     .unnamed = "Titulky musí být pojmenovány!",
     .newUnnamed = "Titulky stopa musí být pojmenovány!",
     .addFailed = "Nové titulky stopu se nepodařilo přidat!",
     .copyFailed = "Dočasný objekt seznamu titulků se nepodařilo vytvořit!",
     .saveFailed = "Seznam titulků se nepodařilo uložit!"},
};

}  // namespace

// The span covers the whole array, so its size follows the table.
std::span<const LookupPageTexts> lookupPages() {
  return kPages;
}

// A linear search over the entries by exact, case-sensitive text.
const LookupPageTexts* lookupPage(std::string_view page) {
  const auto* found = std::find_if(std::begin(kPages), std::end(kPages),
                                   [page](const LookupPageTexts& p) { return p.page == page; });
  // When nothing matches, find_if returns the end iterator, which is turned into nullptr here.
  return found == std::end(kPages) ? nullptr : found;
}

}  // namespace velmora::ui
