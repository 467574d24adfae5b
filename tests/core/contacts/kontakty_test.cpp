// The address book without its file: adding, deleting and sorting contacts, the group list, the
// group selection, the contact index and the birthday check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/tncommon.h"
#include "core/contacts/indexykontaktu.h"
#include "core/contacts/indexyskupin.h"
#include "core/contacts/kontakty.h"
#include "core/contacts/narozeniny.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// Turns a UTF-8 test literal into code page 1250 bytes, the form in which names are stored;
// listing() converts them back for comparison.
std::string cp(std::string_view utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

class ContactsTest : public testing::Test {
 protected:
  // common is declared before contacts because it supplies the collation that contacts sorts with.
  ContactsTest() : common(test::executableFolder()), contacts(common.collation()) {}

  // addContact appends and returns the new position; group memberships are set afterwards.
  std::int32_t add(std::string_view utf8Name, std::vector<std::int32_t> groups = {}) {
    const std::int32_t position = contacts.addContact(cp(utf8Name));
    EXPECT_GE(position, 0);
    contacts.contact(position).Skupiny = std::move(groups);
    return position;
  }

  // "name#id" in array order.
  [[nodiscard]] std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < contacts.count(); ++i) {
      names.push_back(cp1250::toUtf8(contacts.contact(i).CeleJmeno.view()) + "#" +
                      std::to_string(contacts.contact(i).ID));
    }
    return names;
  }

  TNCommon common;
  TNKontakty contacts;
};

using Names = std::vector<std::string>;

TEST_F(ContactsTest, AddedContactsGetTheNextIdentifierAndStayLastUntilTheNextSort) {
  EXPECT_FALSE(contacts.modified);
  // Identifiers come from a counter starting at 1, so after two contacts the next one is 3, and
  // new contacts stay in the order they were added.
  EXPECT_EQ(add("Cyril"), 0);
  EXPECT_EQ(add("Adam"), 1);
  EXPECT_TRUE(contacts.modified);
  EXPECT_TRUE(contacts.changed);
  EXPECT_EQ(listing(), (Names{"Cyril#1", "Adam#2"}));
  EXPECT_EQ(contacts.nextContactId(), 3);
  EXPECT_EQ(contacts.displayIndex().size(), 2u);

  const TNKontakt& fresh = contacts.contact(1);
  EXPECT_TRUE(fresh.inNoGroup());
  // A new contact has no group, a birth date of 1.1.1980, carriedFlagB at 1 and all three working
  // slots at -1.
  EXPECT_EQ(fresh.DatumNarozeni.day, 1);
  EXPECT_EQ(fresh.DatumNarozeni.month, 1);
  EXPECT_EQ(fresh.DatumNarozeni.year, 1980);
  EXPECT_EQ(fresh.carriedFlagB, 1);
  EXPECT_EQ(fresh.workingSlots, (std::array<std::int32_t, 3>{-1, -1, -1}));

  contacts.sort(TNKontakty::kSortByName, false);
  EXPECT_EQ(listing(), (Names{"Adam#2", "Cyril#1"}));
  // Sorting clears changed, while modified stays set.
  EXPECT_FALSE(contacts.changed);
}

TEST_F(ContactsTest, DeletingMovesTheLastContactIntoTheGapAndSortsAgain) {
  add("Adam");
  add("Bohouš");
  add("Cyril");
  contacts.modified = false;
  // Cyril is moved into the gap left by Adam, and sorting again puts Bohouš first.
  contacts.deleteContact(0);
  EXPECT_EQ(listing(), (Names{"Bohouš#2", "Cyril#3"}));
  EXPECT_TRUE(contacts.modified);
  EXPECT_EQ(contacts.displayIndex().size(), 2u);

  // Where no sort puts them back, the last contact stays in the gap.
  add("Adam");
  contacts.sort(TNKontakty::kSortKeepOrder, false);
  // The list is Bohouš#2, Cyril#3, Adam#4; deleting Bohouš moves Adam#4 into position 0, and
  // keep-order leaves him there.
  contacts.deleteContact(0);
  EXPECT_EQ(listing(), (Names{"Adam#4", "Cyril#3"}));

  // The sort is stable, so a namesake that filled the gap stays ahead of the other.
  add("Jan");
  add("Jan");
  contacts.sort(TNKontakty::kSortByName, false);
  // Sorted as Adam#4, Cyril#3, Jan#5, Jan#6, deleting Adam moves Jan#6 into the gap, and the
  // stable sort keeps him ahead of Jan#5.
  contacts.deleteContact(0);
  EXPECT_EQ(listing(), (Names{"Cyril#3", "Jan#6", "Jan#5"}));

  // Positions outside the list are ignored.
  contacts.deleteContact(-1);
  contacts.deleteContact(3);
  EXPECT_EQ(contacts.count(), 3);
  contacts.deleteContact(2);
  contacts.deleteContact(1);
  contacts.deleteContact(0);
  EXPECT_EQ(contacts.count(), 0);
  EXPECT_TRUE(contacts.displayIndex().empty());

  // Several marked at once, the last ones among them: every marked one goes, none else.
  add("Eva");
  add("Hana");
  add("Ivan");
  for (std::int32_t p : {0, 2}) {
    contacts.contact(p).OznacenoKOdstraneni = true;
  }
  // Eva#7 and Ivan#9 are marked; compact removes both, including the last contact, and returns how
  // many it removed.
  EXPECT_EQ(contacts.compact(), 2);
  EXPECT_EQ(listing(), (Names{"Hana#8"}));
}

TEST_F(ContactsTest, SortsByFullNameInCollatingOrderEqualNamesKeepingFileOrder) {
  for (const char* name : {"Žofie", "Jan", "Čeněk", "Cyril", "Jan", "adam", "Jan"}) {
    add(name);
  }
  contacts.sort(TNKontakty::kSortByName, false);
  // The collation puts lower-case adam first and C before Č, and the three Jans keep identifier
  // order 2, 5, 7.
  EXPECT_EQ(listing(),
            (Names{"adam#6", "Cyril#4", "Čeněk#3", "Jan#2", "Jan#5", "Jan#7", "Žofie#1"}));
  EXPECT_EQ(contacts.appliedSortColumn, TNKontakty::kSortByName);
  EXPECT_FALSE(contacts.appliedSortDescending);

  contacts.sort(TNKontakty::kSortByName, true);
  // Descending reverses the names, but equal names still keep file order.
  EXPECT_EQ(listing(),
            (Names{"Žofie#1", "Jan#2", "Jan#5", "Jan#7", "Čeněk#3", "Cyril#4", "adam#6"}));
  EXPECT_TRUE(contacts.appliedSortDescending);

  // Any other column leaves the order alone.
  add("Bára");
  contacts.sort(7, false);
  EXPECT_EQ(listing().back(), "Bára#8");
  // The unknown column is still recorded as the applied one.
  EXPECT_EQ(contacts.appliedSortColumn, 7);
}

TEST_F(ContactsTest, GroupIdentifiersAreTheSmallestFreeOnes) {
  TNSkupinyKontaktu& groups = contacts.groups;
  ASSERT_EQ(groups.count(), 5);
  for (std::int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(groups.group(i).ID, i + 1);
    // The default groups have identifiers 1 to 5 and colour 16777215.
    EXPECT_EQ(groups.group(i).Barva, 16777215u);
  }
  EXPECT_EQ(cp1250::toUtf8(groups.group(3).Nazev.view()), "Zákazníci");

  add("Adam", {2});
  add("Bohouš", {4});
  // Removes by position: the group at position 1 is identifier 2, and the later groups move up one
  // place.
  ASSERT_TRUE(groups.remove(1));
  EXPECT_EQ(groups.count(), 4);
  EXPECT_EQ(groups.find(2), -1);
  EXPECT_EQ(groups.find(3), 1) << "the others keep their order";
  // The new group goes last and takes the smallest free identifier, 2; the next one gets 6, since
  // 1 to 5 are taken.
  EXPECT_EQ(groups.add("Sousede", "od vedle"), 4);
  EXPECT_EQ(groups.group(4).ID, 2);
  EXPECT_EQ(groups.group(4).Popis.view(), "od vedle");
  EXPECT_EQ(groups.add("Dalsi", {}), 5);
  EXPECT_EQ(groups.group(5).ID, 6);

  // Adam was in the removed group 2 and so is in the new one.
  TNIndexySkupin selection;
  ASSERT_TRUE(selection.rebuild(groups));
  // Memberships are kept by identifier, so Adam's old 2 now puts him in the new group.
  selection.selectOnly(2);
  TNIndexyKontaktu index;
  ASSERT_TRUE(index.build(contacts, selection));
  ASSERT_EQ(index.count(), 1);
  EXPECT_EQ(contacts.contact(index.contactAt(0)).CeleJmeno.view(), "Adam");

  // Swap works on positions; 6 is past the last one.
  EXPECT_TRUE(groups.swap(0, 5));
  EXPECT_EQ(groups.group(0).ID, 6);
  EXPECT_FALSE(groups.swap(0, 6));
  EXPECT_FALSE(groups.remove(6));
  EXPECT_FALSE(groups.remove(-1));

  // A file may hold any identifiers: gaps are filled from 1, non-positive ones take none.
  TNSkupinyKontaktu odd;
  for (const std::int32_t id : {0, -4, 3, 1, 1}) {
    const auto at = odd.add("x", {});
    ASSERT_GE(at, 0);
    odd.group(at).ID = id;
  }
  // Identifiers 0 and -4 are ignored, and 1 and 3 are taken, so 2 is the smallest free one.
  EXPECT_EQ(odd.newIdentifier(), 2);
  EXPECT_EQ(odd.find(1), 3) << "the first match";

  TNSkupinyKontaktu copy;
  ASSERT_TRUE(copy.copyFrom(groups));
  EXPECT_TRUE(copy == groups);
}

TEST_F(ContactsTest, SummaryCodes) {
  TNIndexySkupin selection;
  EXPECT_TRUE(selection.rebuildNeeded);
  ASSERT_TRUE(selection.rebuildIfNeeded(contacts.groups));
  EXPECT_FALSE(selection.rebuildNeeded);
  EXPECT_TRUE(selection.unassigned);
  ASSERT_EQ(selection.count(), 5);
  // A fresh selection needs a rebuild; rebuilding selects all five groups and sets unassigned,
  // which gives kAllGroups (-1).
  EXPECT_EQ(selection.summaryCode(), TNIndexySkupin::kAllGroups);

  const auto choose = [&](std::vector<int> positions, bool unassigned) {
    selection.selectNone();
    for (const int p : positions) {
      selection.entry(p).selected = true;
    }
    selection.unassigned = unassigned;
    return selection.summaryCode();
  };
  // One group gives its identifier whatever unassigned is; two give -3 (kSomeGroups); none gives
  // -2; all five give -1 even with unassigned cleared.
  EXPECT_EQ(choose({2}, false), 3);
  EXPECT_EQ(choose({2}, true), 3);
  EXPECT_EQ(choose({0, 1}, false), -3);
  EXPECT_EQ(choose({}, true), -2);
  EXPECT_EQ(choose({0, 1, 2, 3, 4}, false), -1);

  selection.selectNone();
  // selectNone clears unassigned, and selectAll sets it.
  EXPECT_FALSE(selection.unassigned);
  EXPECT_EQ(selection.summaryCode(), -2);
  selection.selectAll();
  EXPECT_TRUE(selection.unassigned);
  EXPECT_EQ(selection.summaryCode(), -1);

  // A single group selected is its identifier even when it is the only group; no groups at all
  // is "none".
  TNSkupinyKontaktu one;
  ASSERT_EQ(one.add("Rodina", {}), 0);
  one.group(0).ID = 9;
  ASSERT_TRUE(selection.rebuild(one));
  // A single group is reported by its identifier, 9.
  EXPECT_EQ(selection.summaryCode(), 9);
  ASSERT_TRUE(selection.rebuild(TNSkupinyKontaktu{}));
  EXPECT_EQ(selection.summaryCode(), -2);
}

TEST_F(ContactsTest, TheIndexListsWhatTheSelectionLetsThrough) {
  add("A", {1});
  add("B");
  add("C", {2, 1});
  // Group 99 does not exist, so D is listed only when all groups are shown.
  add("D", {99});  // only a removed group
  add("E", {3});
  TNIndexySkupin selection;
  ASSERT_TRUE(selection.rebuild(contacts.groups));
  TNIndexyKontaktu index;
  const auto listed = [&] {
    EXPECT_TRUE(index.build(contacts, selection));
    std::string names;
    for (const auto& entry : index.entries()) {
      names += contacts.contact(entry.position).CeleJmeno.view();
    }
    return names;
  };
  const auto choose = [&](std::vector<int> positions, bool unassigned) {
    selection.selectNone();
    for (const int p : positions) {
      selection.entry(p).selected = true;
    }
    selection.unassigned = unassigned;
    return listed();
  };
  EXPECT_EQ(listed(), "ABCDE");
  EXPECT_EQ(choose({0, 1, 2, 3, 4}, false), "ABCDE") << "all groups list everyone";
  // Group 1 lists A and C; unassigned adds B, the one contact with no group.
  EXPECT_EQ(choose({0}, false), "AC");
  EXPECT_EQ(choose({0}, true), "ABC");
  EXPECT_EQ(choose({1, 2}, false), "CE");
  EXPECT_EQ(choose({}, false), "B") << "no group: the contacts without one";
  EXPECT_EQ(choose({}, true), "B");
  // contactAt maps a row of the index to a contact position, and -1 means the row is out of range.
  EXPECT_EQ(index.contactAt(0), 1);
  EXPECT_EQ(index.contactAt(1), -1);
  EXPECT_EQ(index.lastSelection().summaryCode(), -2);

  // The same choice over unchanged contacts keeps the index; a change builds it again.
  contacts.changed = false;
  // With changed false and the same choice, the index is reused, so A's cleared groups do not show
  // until changed is set.
  contacts.contact(0).Skupiny.clear();
  EXPECT_EQ(listed(), "B");
  contacts.changed = true;
  EXPECT_EQ(listed(), "AB");

  // A list without groups lists everyone.
  contacts.groups.clear();
  ASSERT_TRUE(selection.rebuild(contacts.groups));
  selection.selectNone();
  EXPECT_EQ(listed(), "ABCDE");
}

TEST_F(ContactsTest, TheIndexWithOneGroup) {
  TNSkupinyKontaktu& groups = contacts.groups;
  groups.clear();
  ASSERT_EQ(groups.add("Rodina", {}), 0);
  add("Adam", {1});
  add("Bohouš");
  TNIndexySkupin selection;
  ASSERT_TRUE(selection.rebuildIfNeeded(groups));
  EXPECT_EQ(selection.summaryCode(), 1);
  TNIndexyKontaktu index;
  ASSERT_TRUE(index.build(contacts, selection));
  // Bohouš has no group but is listed, because the only group selected counts as all groups.
  EXPECT_EQ(index.count(), 2) << "the one group selected is every group";

  selection.unassigned = false;
  contacts.changed = true;
  ASSERT_TRUE(index.build(contacts, selection));
  EXPECT_EQ(index.count(), 2);

  // With nothing selected, only Bohouš, at position 1, is listed.
  selection.selectNone();
  ASSERT_TRUE(index.build(contacts, selection));
  ASSERT_EQ(index.count(), 1);
  EXPECT_EQ(index.contactAt(0), 1);
}

TEST_F(ContactsTest, BirthdaysOfToday) {
  const auto born = [&](std::string_view name, int day, int month, int year, bool remind) {
    TNKontakt& c = contacts.contact(add(name));
    c.DatumNarozeni.day = static_cast<std::uint16_t>(day);
    c.DatumNarozeni.month = static_cast<std::uint16_t>(month);
    c.DatumNarozeni.year = static_cast<std::uint16_t>(year);
    c.Upozornovat = remind;
  };
  born("Leona", 29, 2, 2000, true);
  born("Březen", 1, 3, 1990, true);
  born("Tichý", 29, 2, 2000, false);
  // 31 February is not a real date; the checks below find it on 1 February.
  born("Únor", 31, 2, 2008, true);  // shown as 1.2.2008
  born("Jiří", 28, 2, 1975, true);

  const auto whose = [&](int day, int month, int year) {
    std::string names;
    // Each call asks for the reminders due on the given day, at hour 8.
    for (const auto& entry : birthdaysToday(contacts, {year, month, day, 8, 0, 0, 0})) {
      names += (names.empty() ? "" : ",") + std::to_string(entry.position);
    }
    return names;
  };
  // 2024 is a leap year, so only Leona is reminded on 29 February; Tichý shares the date but has
  // reminders off.
  EXPECT_EQ(whose(29, 2, 2024), "0");
  EXPECT_EQ(whose(28, 2, 2024), "4");
  EXPECT_EQ(whose(28, 2, 2023), "4") << "29 February is reminded of on that day only";
  // Leona is not moved to 1 March in a common year, so only Březen is listed.
  EXPECT_EQ(whose(1, 3, 2023), "1");
  EXPECT_EQ(whose(1, 2, 2023), "3");
  EXPECT_EQ(whose(2, 2, 2023), "");

  // Midnight also works, and the entry's text carries the contact's name.
  const auto entries = birthdaysToday(contacts, {2030, 3, 1, 0, 0, 0, 0});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].position, 1);
  EXPECT_EQ(entries[0].text, "Březen má dnes narozeniny.");
  EXPECT_EQ(entries[0].hint, "Kliknutím sem otevřete okno s informacemi o kontaktu...");
}

}  // namespace
}  // namespace velmora
