/*
 * Sorts the list view's filtered rows by the column the user chose, and keeps the column set's
 * sort and width state. sortEntries maps the sorted column's name to a SortKey through kKeys and
 * sends it to a text, number or date sort. Every sort is stable and builds keys once beside the
 * rows, falling back to reading the records on each comparison when memory runs out. The header
 * helpers translate between visible header sections and column positions. ensureSortColumn may
 * mark the title column sorted, so sortEntries and headerSections can change the columns they are
 * given.
 */
#include "core/listview/listsort.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <utility>

#include "core/base/collation.h"
#include "core/base/stablesort.h"
#include "core/catalogue/sloupce.h"
#include "protocol/cp1250.h"

namespace velmora::listview {
namespace {

// The column sorted ascending when no column is marked sorted.
constexpr std::string_view kTitleColumn = "slNazev";
// How many rows ahead the sorts ask for the records they will read.
constexpr std::size_t kPrefetchRows = 16;
// Room asked for at once for a row's collating key: most titles are shorter than 23 letters.
constexpr std::size_t kKeyBytesGuess = 48;

// Every other column (the preview, the loan columns) has no key.
// clang-format off
constexpr std::array<std::pair<std::string_view, SortKey>, 23> kKeys = {{
    {"slID", SortKey::ID},
    {"slTyp", SortKey::Typ},
    {"slKod", SortKey::Kod},
    {"slNazev", SortKey::Nazev},
    {"slNazev2", SortKey::Nazev},
    {"slPuvodniNazev", SortKey::PuvodniNazev},
    {"slInterpret", SortKey::Interpret},
    {"slDatumPorizeni", SortKey::DatumPorizeni},
    {"slPorizovaciCena", SortKey::PorizovaciCena},
    {"slDatumVydani", SortKey::DatumVydani},
    {"slRokVydani", SortKey::RokVydani},
    {"slJazyk", SortKey::Jazyk},
    {"slZeme", SortKey::ZemePuvodu},
    {"slOriginal", SortKey::Original},
    {"slHodnoceni", SortKey::Hodnoceni},
    {"slPujcovne", SortKey::Pujcovne},
    {"slHomepage", SortKey::Homepage},
    {"slFanClubHomepage", SortKey::FanClubHomepage},
    {"slEAN", SortKey::EAN},
    {"slMamShlednuto", SortKey::MamShlednuto},
    {"slUmisteni", SortKey::Umisteni},
    {"slVytvoreno", SortKey::Vytvoreno},
    {"slZmeneno", SortKey::Zmeneno},
}};
// clang-format on

template <class T>
int threeWay(T a, T b) {
  // Gives -1, 0 or 1: for 3 and 5, 0 - 1 = -1.
  return (a > b) - (a < b);
}

// The date order: year, month, day, hour, minute, second.
struct DateKey {
  // Each part sits in its own 16 bits, so comparing high as one number compares year first, then
  // month, day and hour.
  std::uint64_t high;  // year, month, day, hour
  std::uint32_t low;   // minute, second
};

// A later month in the same year makes high larger whatever the day and hour, because the month
// lies in higher bits than they do.
DateKey dateKey(const TNDatumCas& d) {
  return {(std::uint64_t{d.year} << 48) | (std::uint64_t{d.month} << 32) |
              (std::uint64_t{d.day} << 16) | std::uint64_t{d.hour},
          (std::uint32_t{d.minute} << 16) | std::uint32_t{d.second}};
}

int compareDates(const DateKey& a, const DateKey& b) {
  // low is only looked at when year, month, day and hour are all equal.
  return a.high != b.high ? threeWay(a.high, b.high) : threeWay(a.low, b.low);
}

// Orders entries by key(record), compare(a, b) being negative, zero or positive like the text
// order. Ascending: a goes behind b when it compares greater; descending when it compares
// smaller; equal keys never move. The keys are taken once beside the rows, so the sort reads no
// record; without memory for them it reads the records instead, to the same result.
template <class Key, class Compare>
void sortBy(std::span<TNJedenFiltr> entries, RecordSpan records, bool ascending,
            Key (*key)(const TNMediaItem&), Compare compare) {
  // position is an index into records; the record there is assumed present.
  const auto record = [records](const TNJedenFiltr& entry) -> const TNMediaItem& {
    return *records[static_cast<std::size_t>(entry.position)];
  };
  const auto after = [ascending, &compare](const Key& a, const Key& b) {
    const int order = compare(a, b);
    // Returning true only when a goes behind b means equal keys never count as out of order, which
    // is what keeps the sort stable.
    return ascending ? order > 0 : order < 0;
  };
  std::vector<std::pair<Key, TNJedenFiltr>> keyed;
  // Only the reserve can run out of memory: once it succeeds, emplace_back below never
  // reallocates.
  try {
    keyed.reserve(entries.size());
  } catch (const std::bad_alloc&) {
    // The fallback takes the keys again on each comparison, costing more reads but giving the same
    // order.
    stableSort(entries.begin(), entries.end(), [&](const TNJedenFiltr& a, const TNJedenFiltr& b) {
      return after(key(record(a)), key(record(b)));
    });
    return;
  }
  for (std::size_t row = 0; row < entries.size(); ++row) {
    // Asking early for a record some rows on hides the wait for it behind this row's work.
    if (row + kPrefetchRows < entries.size()) {
      __builtin_prefetch(
          records[static_cast<std::size_t>(entries[row + kPrefetchRows].position)].get());
    }
    // Each pair keeps its entry, so after sorting the entries can be written back in the keys'
    // order.
    keyed.emplace_back(key(record(entries[row])), entries[row]);
  }
  stableSort(keyed.begin(), keyed.end(),
             [&after](const auto& a, const auto& b) { return after(a.first, b.first); });
  // keyed has exactly one pair per entry, so every entry is overwritten.
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    entries[i] = keyed[i].second;
  }
}

template <auto Field>
std::string_view textOf(const TNMediaItem& record) {
  // Gives a view into the record's own text, so the key lives only as long as the record.
  return (record.*Field).view();
}

template <auto Field>
std::int64_t numberOf(const TNMediaItem& record) {
  // Widened to 64 bits so each number column compares in one signed type.
  return static_cast<std::int64_t>(record.*Field);
}

template <auto Field>
DateKey dateOf(const TNMediaItem& record) {
  return dateKey(record.*Field);
}

std::int64_t releaseYearOf(const TNMediaItem& record) {
  // Only the year of the release date, so records from the same year stay in their filtered order.
  return record.DatumVydani.year;
}

// A text column: every row's collating key is made once, and the sort compares the keys' first
// four characters as one number before it compares whole keys.
struct TextKey {
  // The key's first eight bytes packed with the first byte highest, so comparing head as a number
  // orders them as the bytes compare.
  std::uint64_t head = 0;
  // Where the row's key starts in the shared keys buffer, and how many bytes it has.
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  TNJedenFiltr entry;
};

template <auto Field>
void sortByText(std::span<TNJedenFiltr> entries, RecordSpan records, bool ascending,
                const Collation& collation) {
  // All rows' keys share one string, so each key costs no allocation of its own.
  std::vector<TextKey> keyed;
  std::string keys;
  const auto record = [&](std::size_t row) -> const TNMediaItem& {
    return *records[static_cast<std::size_t>(entries[row].position)];
  };
  try {
    keyed.reserve(entries.size());
    // The guess can exceed what a string may hold for a very large list, which throws length_error
    // rather than bad_alloc.
    keys.reserve(entries.size() * kKeyBytesGuess);
    for (std::size_t row = 0; row < entries.size(); ++row) {
      // The records and their texts lie apart in memory: asking early for the record some rows
      // on, and for the text of one nearer, hides the waits behind the work on this row.
      if (row + 2 * kPrefetchRows < entries.size()) {
        __builtin_prefetch(&(record(row + 2 * kPrefetchRows).*Field));
      }
      if (row + kPrefetchRows < entries.size()) {
        __builtin_prefetch((record(row + kPrefetchRows).*Field).c_str());
      }
      const TNJedenFiltr& entry = entries[row];
      const std::size_t offset = keys.size();
      // appendKey appends this row's key to the shared buffer, so the difference in size before
      // and after is its length.
      collation.appendKey(textOf<Field>(record(row)), keys);
      TextKey key;
      key.offset = static_cast<std::uint32_t>(offset);
      key.length = static_cast<std::uint32_t>(keys.size() - offset);
      // A key shorter than eight bytes is padded with zeros: a key of two bytes fills only the top
      // two bytes of head.
      for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = offset + i;
        key.head = (key.head << 8) |
                   (i < key.length ? static_cast<std::uint8_t>(keys[at]) : std::uint64_t{0});
      }
      key.entry = entry;
      keyed.push_back(key);
    }
  } catch (const std::bad_alloc&) {
    // Without memory for the keys the rows are sorted on the records themselves.
    sortBy(
        entries, records, ascending, &textOf<Field>,
        [&collation](std::string_view a, std::string_view b) { return collation.compare(a, b); });
    // Keys already built are dropped; the fallback sorts all rows from the records.
    return;
  } catch (const std::length_error&) {
    // length_error comes from reserving more than a string can hold and is treated like running
    // out of memory.
    sortBy(
        entries, records, ascending, &textOf<Field>,
        [&collation](std::string_view a, std::string_view b) { return collation.compare(a, b); });
    return;
  }
  const std::string_view all(keys);
  const auto order = [&all](const TextKey& a, const TextKey& b) {
    // Most rows differ within the first eight bytes and are ordered here without touching the
    // buffer.
    if (a.head != b.head) {
      return a.head < b.head ? -1 : 1;
    }
    // Equal heads, including short keys padded with zeros, are settled by comparing the whole
    // keys.
    return Collation::compareKeys(all.substr(a.offset, a.length), all.substr(b.offset, b.length));
  };
  // As in sortBy, only a strict order in the sorting direction moves a row, so equal keys keep
  // their filtered order.
  stableSort(keyed.begin(), keyed.end(), [&order, ascending](const TextKey& a, const TextKey& b) {
    const int result = order(a, b);
    return ascending ? result > 0 : result < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    entries[i] = keyed[i].entry;
  }
}

void sortByNumber(std::span<TNJedenFiltr> entries, RecordSpan records, bool ascending,
                  std::int64_t (*key)(const TNMediaItem&)) {
  // Every number column goes through one 64-bit comparison.
  sortBy(entries, records, ascending, key,
         [](std::int64_t a, std::int64_t b) { return threeWay(a, b); });
}

template <auto Field>
void sortByNumber(std::span<TNJedenFiltr> entries, RecordSpan records, bool ascending) {
  sortByNumber(entries, records, ascending, &numberOf<Field>);
}

template <auto Field>
void sortByDate(std::span<TNJedenFiltr> entries, RecordSpan records, bool ascending) {
  sortBy(entries, records, ascending, &dateOf<Field>, compareDates);
}

}  // namespace

// Column names missing from kKeys give None, which sortEntries leaves unsorted.
SortKey sortKeyOf(std::string_view columnName) {
  for (const auto& [name, key] : kKeys) {
    if (name == columnName) {
      return key;
    }
  }
  return SortKey::None;
}

std::int32_t sortColumnPosition(const TNSloupce& columns) {
  // Scanning from the end makes the last column marked sorted win when several are marked.
  for (std::int32_t i = columns.count() - 1; i >= 0; --i) {
    if (columns.column(i).sorted) {
      return i;
    }
  }
  return -1;
}

std::int32_t ensureSortColumn(TNSloupce& columns) {
  std::int32_t position = sortColumnPosition(columns);
  // With no sorted column the title column is marked sorted ascending; if it is missing too the
  // result is -1 and nothing is marked.
  if (position < 0) {
    position = columns.find(kTitleColumn);
    if (position >= 0) {
      columns.column(position).sorted = true;
      columns.column(position).ascending = true;
    }
  }
  return position;
}

void sortEntries(std::span<TNJedenFiltr> entries, RecordSpan records, SortKey key, bool ascending,
                 const Collation& collation) {
  using R = TNMediaItem;
  switch (key) {
    case SortKey::None:
      // None leaves the entries in their filtered order.
      return;
    case SortKey::ID:
      return sortByNumber<&R::ID>(entries, records, ascending);
    case SortKey::Typ:
      return sortByNumber<&R::Typ>(entries, records, ascending);
    case SortKey::Kod:
      return sortByText<&R::Kod>(entries, records, ascending, collation);
    case SortKey::Nazev:
      return sortByText<&R::Nazev>(entries, records, ascending, collation);
    case SortKey::PuvodniNazev:
      return sortByText<&R::PuvodniNazev>(entries, records, ascending, collation);
    case SortKey::Interpret:
      return sortByText<&R::Interpret>(entries, records, ascending, collation);
    case SortKey::DatumPorizeni:
      return sortByDate<&R::DatumPorizeni>(entries, records, ascending);
    case SortKey::PorizovaciCena:
      return sortByNumber<&R::PorizovaciCena>(entries, records, ascending);
    case SortKey::DatumVydani:
      return sortByDate<&R::DatumVydani>(entries, records, ascending);
    case SortKey::RokVydani:
      return sortByNumber(entries, records, ascending, &releaseYearOf);
    case SortKey::Jazyk:
      return sortByText<&R::Jazyk>(entries, records, ascending, collation);
    case SortKey::ZemePuvodu:
      return sortByText<&R::ZemePuvodu>(entries, records, ascending, collation);
    case SortKey::Original:
      return sortByNumber<&R::Original>(entries, records, ascending);
    case SortKey::Hodnoceni:
      return sortByNumber<&R::Hodnoceni>(entries, records, ascending);
    case SortKey::Pujcovne:
      return sortByNumber<&R::Pujcovne>(entries, records, ascending);
    case SortKey::Homepage:
      return sortByText<&R::Homepage>(entries, records, ascending, collation);
    case SortKey::FanClubHomepage:
      return sortByText<&R::FanClubHomepage>(entries, records, ascending, collation);
    case SortKey::EAN:
      return sortByText<&R::EAN>(entries, records, ascending, collation);
    case SortKey::MamShlednuto:
      return sortByNumber<&R::MamShlednuto>(entries, records, ascending);
    case SortKey::Umisteni:
      return sortByText<&R::Umisteni>(entries, records, ascending, collation);
    case SortKey::Vytvoreno:
      return sortByDate<&R::Vytvoreno>(entries, records, ascending);
    case SortKey::Zmeneno:
      return sortByDate<&R::Zmeneno>(entries, records, ascending);
  }
}

void sortEntries(std::span<TNJedenFiltr> entries, RecordSpan records, TNSloupce& columns,
                 const Collation& collation) {
  // May mark the title column as sorted before the rows are sorted.
  const std::int32_t position = ensureSortColumn(columns);
  if (position < 0) {
    return;
  }
  const TNSloupec& column = columns.column(position);
  sortEntries(entries, records, sortKeyOf(column.name.view()), column.ascending, collation);
}

// Section numbers count only visible columns: with columns visible, hidden, visible, section 1 is
// column 2.
std::int32_t columnOfSection(const TNSloupce& columns, std::int32_t section) {
  if (section < 0) {
    return -1;
  }
  std::int32_t shown = 0;
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    // shown only counts up on visible columns, so hidden ones never match a section.
    if (columns.column(i).visible && shown++ == section) {
      return i;
    }
  }
  return -1;
}

bool headerClick(TNSloupce& columns, std::int32_t section) {
  const std::int32_t clicked = columnOfSection(columns, section);
  // A click beyond the visible sections or on a column that cannot sort changes nothing and
  // returns false.
  if (clicked < 0 || !columns.column(clicked).sortable) {
    return false;
  }
  if (clicked == sortColumnPosition(columns)) {
    // A second click on the sorted column reverses its direction.
    columns.column(clicked).ascending = !columns.column(clicked).ascending;
    return true;
  }
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    // Another column becomes the only one sorted, keeping the direction it had stored.
    columns.column(i).sorted = i == clicked;
  }
  return true;
}

std::vector<HeaderSection> headerSections(TNSloupce& columns) {
  // Also makes sure a sort column exists, so the title column may become sorted here.
  const std::int32_t sortColumn = ensureSortColumn(columns);
  std::vector<HeaderSection> sections;
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    const TNSloupec& column = columns.column(i);
    if (!column.visible) {
      continue;
    }
    HeaderSection section;
    section.column = i;
    // Captions are stored in CP1250 and the header is given UTF-8.
    section.caption = cp1250::toUtf8(column.caption.view());
    // Only the sorted column gets a direction mark: "+" for ascending, "-" for descending.
    if (column.sortable && i == sortColumn) {
      section.caption += column.ascending ? "+" : "-";
    }
    section.width = column.width;
    section.clickable = column.sortable;
    section.fixedWidth = !column.resizable;
    sections.push_back(std::move(section));
  }
  return sections;
}

bool fitToHeaderWidth(TNSloupce& columns, std::int32_t headerWidth) {
  std::int32_t widest = -1;
  // Summed in 64 bits so many wide columns cannot overflow the total.
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    const TNSloupec& column = columns.column(i);
    if (!column.visible) {
      continue;
    }
    total += column.width;
    // The widest visible resizable column with a positive width takes up the slack; on equal
    // widths the first one is chosen.
    if (column.resizable && column.width > 0 &&
        (widest < 0 || column.width > columns.column(widest).width)) {
      widest = i;
    }
  }
  // With no such column the widths stay as they are.
  if (widest < 0) {
    return false;
  }
  const std::int64_t others = total - columns.column(widest).width;
  // With visible widths 100, 300 and 200 the 300 column is chosen, others is 300, and it becomes
  // headerWidth minus kScrollBarReserve minus 300.
  const std::int64_t width = static_cast<std::int64_t>(headerWidth) - kScrollBarReserve - others;
  columns.column(widest).width = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(width, kMinFittedWidth, std::numeric_limits<std::int32_t>::max()));
  return true;
}

bool applySectionWidths(TNSloupce& columns, std::span<const std::int32_t> widths) {
  std::size_t visible = 0;
  for (const TNSloupec& column : columns.columns()) {
    visible += column.visible ? 1 : 0;
  }
  // The widths must match the visible columns one for one; otherwise no width changes.
  if (visible != widths.size()) {
    return false;
  }
  std::size_t next = 0;
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    if (columns.column(i).visible) {
      // Widths are taken in order and given to the visible columns in column order.
      columns.column(i).width = widths[next++];
    }
  }
  return true;
}

}  // namespace velmora::listview
