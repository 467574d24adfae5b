/*
 * Tests the contact page's helpers: storing the working contact, mapping between items of the
 * group combo box and selection codes, applying a chosen item, and the page's fixed texts. The
 * fixture builds the contacts on a Collation and rebuilds the group selection from their default
 * groups before each test, so every test starts with five groups.
 */
#include "core/contacts/addressbook.h"

#include <gtest/gtest.h>

#include "core/base/collation.h"
#include "core/contacts/indexyskupin.h"
#include "core/contacts/kontakty.h"

namespace velmora {
namespace {

// order is declared before contacts because the contacts constructor takes it, and members are
// initialised in declaration order.
class AddressBookTest : public testing::Test {
 protected:
  AddressBookTest() : contacts(order) { EXPECT_TRUE(selection.rebuild(contacts.groups)); }

  Collation order;
  TNKontakty contacts;
  TNIndexySkupin selection;
};

TEST_F(AddressBookTest, StoringTheContactPage) {
  // An empty full name stores nothing.
  contacts.workingContact.reset();
  // Position -1 stands for no existing contact; with an empty name the store is refused and
  // neither the count nor modified changes.
  EXPECT_EQ(addressbook::storeWorkingContact(contacts, -1), addressbook::StoreResult::NoFullName);
  EXPECT_EQ(contacts.count(), 0);
  EXPECT_FALSE(contacts.modified);

  // Spaces are a name.
  contacts.workingContact.CeleJmeno = TNString("   ");
  contacts.workingContact.Skupiny = {5};
  // Only an empty name is refused, so three spaces are stored as they are. The new contact gets
  // identifier 1 and its group list, and both modified and changed are set.
  EXPECT_EQ(addressbook::storeWorkingContact(contacts, -1), addressbook::StoreResult::Stored);
  ASSERT_EQ(contacts.count(), 1);
  EXPECT_EQ(contacts.contact(0).CeleJmeno.str(), "   ");
  EXPECT_EQ(contacts.contact(0).Skupiny, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(contacts.contact(0).ID, 1);
  EXPECT_TRUE(contacts.modified);
  EXPECT_TRUE(contacts.changed);

  // Editing keeps the identifier; a position outside the list adds.
  contacts.modified = false;
  contacts.workingContact = contacts.contact(0);
  contacts.workingContact.CeleJmeno = TNString("Adam");
  contacts.workingContact.ID = 77;
  // Storing at an existing position overwrites that contact but keeps its identifier 1, ignoring
  // the 77 in the working contact.
  EXPECT_EQ(addressbook::storeWorkingContact(contacts, 0), addressbook::StoreResult::Stored);
  EXPECT_EQ(contacts.contact(0).CeleJmeno.str(), "Adam");
  EXPECT_EQ(contacts.contact(0).ID, 1);
  EXPECT_TRUE(contacts.modified);
  // Position 9 is past the single contact, so this adds one with the next identifier, 2.
  EXPECT_EQ(addressbook::storeWorkingContact(contacts, 9), addressbook::StoreResult::Stored);
  ASSERT_EQ(contacts.count(), 2);
  EXPECT_EQ(contacts.contact(1).ID, 2);
}

TEST_F(AddressBookTest, GroupComboItemsStandForSelectionCodes) {
  // Five groups: all, the groups 1 to 5, Nezařazené, Vybrané skupiny.
  ASSERT_EQ(selection.count(), 5);
  struct Case {
    std::int32_t item;
    std::int32_t code;
  };
  // Item 0 is all groups, items 1 to 5 are codes 1 to 5, item 6 is kNoGroup and item 7 is
  // kSomeGroups; each pair must map both ways.
  for (const Case c : {Case{0, TNIndexySkupin::kAllGroups}, Case{1, 1}, Case{3, 3}, Case{5, 5},
                       Case{6, TNIndexySkupin::kNoGroup}, Case{7, TNIndexySkupin::kSomeGroups}}) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(addressbook::comboCode(c.item, selection), c.code);
    EXPECT_EQ(addressbook::comboItem(c.code, selection), c.item);
  }
  // A code that matches no item gives -1.
  EXPECT_EQ(addressbook::comboItem(42, selection), -1);
}

TEST_F(AddressBookTest, ChoosingAComboItemChangesTheSelection) {
  // The selection ends up with group 3 alone and unassigned cleared.
  addressbook::chooseComboItem(3, selection);  // group 3 alone
  EXPECT_EQ(selection.summaryCode(), 3);
  EXPECT_FALSE(selection.unassigned);

  // Nezařazené clears every group but sets unassigned.
  addressbook::chooseComboItem(6, selection);  // Nezařazené
  EXPECT_EQ(selection.selectedCount(), 0);
  EXPECT_TRUE(selection.unassigned);

  selection.entry(0).selected = true;
  selection.entry(1).selected = true;
  addressbook::chooseComboItem(7, selection);  // Vybrané skupiny changes nothing
  EXPECT_EQ(selection.summaryCode(), TNIndexySkupin::kSomeGroups);

  // All groups selects everything and sets unassigned again.
  addressbook::chooseComboItem(0, selection);
  EXPECT_EQ(selection.summaryCode(), TNIndexySkupin::kAllGroups);
  EXPECT_TRUE(selection.unassigned);
}

TEST(AddressBookTexts, CapacityAndDeleteQuestion) {
  EXPECT_EQ(addressbook::fullMessage(),
            "Nelze přidat další kontakty do Adresáře!\nMaximální počet kontaktů je 5000.\n\nPokud "
            "Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.");
  // The contact's name is put into the fixed question.
  EXPECT_EQ(addressbook::deleteQuestion("Jana"), "Opravdu si přejete vymazat kontakt Jana?");
}

}  // namespace
}  // namespace velmora
