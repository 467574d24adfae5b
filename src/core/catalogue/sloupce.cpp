/*
 * Holds the list columns of a catalogue view and builds the built-in column sets for each
 * main-list view type and for the loans overview. The built-in tables are UTF-8. They are
 * converted to CP1250 TNStrings once, into static sets, on first use. fill replays a set through
 * add, so each column gets a fresh id while keeping the set's sort mark. read builds the new
 * columns in a local vector and swaps it in only after every column has been read.
 */
#include "core/catalogue/sloupce.h"

#include <array>
#include <climits>
#include <new>
#include <utility>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

// Smallest column on file: id, three empty texts, width and three flags; version 2 adds the
// minimum row height, lines and three flags.
constexpr std::uint64_t kMinColumnBytesV1 = 4 + 3 + 2 + 3;
// A version-2 column needs at least 12 + 2 + 1 + 3 = 18 bytes, and read uses the minimum for the
// stream's version to bound the count before allocating.
constexpr std::uint64_t kMinColumnBytesV2 = kMinColumnBytesV1 + 2 + 1 + 3;

// In both default sets, only the column with this name starts sorted.
constexpr std::string_view kSortColumn = "slNazev";

// A built-in column of the main list; view type 1 (without previews) changes a few of them.
struct MainColumn {
  std::string_view name;
  std::string_view caption;
  std::string_view description;
  std::int32_t width;
  std::int32_t lines;
  bool leftAligned;
  // Holds one visibility flag per view type, indexed by the view type number.
  std::array<bool, TNSloupce::kViewTypes> visible;
  bool resizable = true;
  std::int32_t minRowHeight = 0;
  bool sortable = true;
  // An empty view-1 text or a linesInView1 of -1 means view 1 uses the ordinary value. For
  // example, slNazev shows "Název/Původní" on 2 lines, but in view 1 it shows "Název" on 1 line,
  // and slNazev2 swaps the other way.
  std::string_view captionInView1 = {};
  std::string_view descriptionInView1 = {};
  std::int32_t linesInView1 = -1;
};

// Single-letter names keep the rows of both tables short.
constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
constexpr std::array<MainColumn, 27> kMainColumns = {{
    {"slID", "ID", "ID záznamu v databázi", 60, 1, N, {N, N, N, N}},
    {"slTyp", "", "Typ záznamu", 22, 1, Y, {Y, Y, Y, Y}, N, 22},
    {"slNahled", "Náhled", "Náhled obalu nebo fotografie", 44, 0, Y, {Y, Y, Y, Y}, N, 44, N},
    {"slKod", "Kód", "Označení záznamu", 50, 1, Y, {N, N, N, N}},
    {"slNazev", "Název/Původní", "", 160, 2, Y, {Y, Y, Y, Y}, Y, 0, Y, "Název", {}, 1},
    {"slNazev2", "Název", "", 160, 1, Y, {N, N, N, N}, Y, 0, Y, "Název/Původní", {}, 2},
    {"slPuvodniNazev", "Originální název", "", 160, 1, Y, {N, N, N, N}},
    {"slInterpret", "Interpret", "", 100, 1, Y, {Y, Y, Y, Y}},
    {"slDatumPorizeni", "Pořízeno", "Datum pořízení předmětu záznamu", 60, 1, N, {N, N, N, N}},
    {"slPorizovaciCena", "Cena", "Pořizovací cena", 60, 1, N, {N, N, N, N}},
    {"slDatumVydani", "Vydáno dne", "Datum vydání", 60, 1, N, {N, N, N, N}},
    {"slRokVydani", "Rok", "Rok vydání", 40, 1, N, {Y, Y, Y, Y}},
    {"slJazyk", "Jazyk", "", 80, 1, Y, {N, N, N, N}},
    {"slZeme", "Země", "Země původu", 80, 1, Y, {N, N, N, N}},
    {"slOriginal", "Orig.", "Originální médium nebo kopie", 50, 1, Y, {Y, Y, N, Y}},
    {"slHodnoceni", "Hodnocení", "", 70, 1, N, {Y, Y, N, Y}},
    {"slPujceno", "Půjčeno", "Půjčeno od - do", 60, 2, N, {Y, Y, Y, Y}, Y, 0, N, {}, "Půjčeno od", 1},
    {"slPujceno2", "Půjčeno", "Půjčeno od", 60, 1, N, {N, N, N, N}, Y, 0, N, {}, "Půjčeno od - do", 2},
    {"slPujcovne", "Půjčovné", "", 60, 1, N, {N, N, Y, N}},
    {"slPujcujici", "Půjčující", "Jméno osoby, která má půjčeno dané médium", 120, 1, Y, {N, N, Y, N}, Y, 0, N},
    {"slHomepage", "Www", "Domovská www stránka", 120, 1, Y, {N, N, N, N}},
    {"slFanClubHomepage", "Fanklub", "Domovská www stránka fanklubu", 120, 1, Y, {N, N, N, N}},
    {"slEAN", "EAN", "Čárový kód EAN", 80, 1, N, {N, N, N, N}},
    {"slMamShlednuto", "Shlédnuto", "Informace, zda máte médium poslechnuté, shlédnuté nebo přečtené", 50, 1, N, {N, N, N, N}},
    {"slUmisteni", "Umístění", "Místo, kde je médium fyzicky umístěno", 80, 1, N, {N, N, N, N}},
    {"slVytvoreno", "Přidáno", "Datum přidání záznamu do databáze", 60, 1, N, {N, N, N, N}},
    {"slZmeneno", "Změněno", "Datum poslední změny záznamu", 60, 1, N, {N, N, N, N}},
}};

// The loans overview.
struct LoanColumn {
  std::string_view name;
  std::string_view caption;
  std::string_view description;
  std::int32_t width;
  bool visible;
  bool leftAligned;
  std::int32_t lines;
  bool sortable = true;
  bool resizable = true;
  std::int32_t minRowHeight = 0;
};

// Each row gives name, caption, description, width, visible, leftAligned and lines. The trailing
// sortable, resizable and minRowHeight may be left off.
constexpr std::array<LoanColumn, 26> kLoanColumns = {{
    {"slID", "ID", "ID záznamu v databázi", 60, N, N, 1},
    {"slTyp", "", "Typ média", 22, Y, Y, 1, Y, N, 22},
    {"slKod", "Kód", "Označení záznamu", 50, N, Y, 1},
    {"slNazev", "Název", "", 185, Y, Y, 1},
    {"slPuvodniNazev", "Originální název", "", 160, N, Y, 1},
    {"slInterpret", "Interpret", "", 100, N, Y, 1},
    {"slDatumVydani", "Vydáno dne", "Datum vydání", 60, N, N, 1},
    {"slRokVydani", "Rok", "Rok vydání", 40, N, N, 1},
    {"slPujcenoDne", "Půjčeno dne", "", 75, Y, N, 1},
    {"slMaVratitDne", "Má vrátit", "", 75, Y, N, 1},
    {"slVracenoDne", "Vráceno dne", "", 75, Y, N, 1},
    {"slCenaPujcky", "Půjčovné", "", 60, Y, N, 1},
    {"slCenaPujckyZaplacena", "Splaceno", "Splacená částka z půjčovného", 60, N, N, 1},
    {"slCeleJmeno", "Celé jméno", "", 145, Y, Y, 1},
    {"slCisloPrukazu", "Průkaz č.", "Číslo průkazu", 80, Y, N, 1},
    {"slUlice", "Ulice", "", 70, N, Y, 1},
    {"slPSC", "PSČ", "", 28, N, Y, 1},
    {"slObec", "Obec", "", 70, N, N, 1},
    {"slOkres", "Okres", "", 70, N, N, 2, N},
    {"slKraj", "Kraj", "", 70, N, N, 2, N},
    {"slStat", "Stát", "", 70, N, N, 2, N},
    {"slTelefon", "Telefon", "", 70, N, N, 2, N},
    {"slPevnaLinka", "Pevná linka", "", 70, N, N, 2, N},
    {"slEmail", "E-mail", "", 70, N, N, 2, N},
    {"slVytvoreno", "Přidáno", "Datum přidání záznamu do databáze", 60, N, N, 1},
    {"slZmeneno", "Změněno", "Datum poslední změny záznamu", 60, N, N, 1},
}};
// clang-format on

TNString cp(std::string_view utf8) {
  // The UTF-8 table text is converted to the CP1250 bytes that the TNString keeps.
  return TNString(std::string_view(cp1250::fromUtf8(utf8).bytes));
}

std::vector<TNSloupec> mainDefaults(int viewType) {
  std::vector<TNSloupec> columns;
  for (const auto& d : kMainColumns) {
    const bool view1 = viewType == 1;
    TNSloupec c;
    c.name = cp(d.name);
    // An empty override falls back to the shared text, so a view-1 override cannot make a caption
    // empty.
    c.caption = cp(view1 && !d.captionInView1.empty() ? d.captionInView1 : d.caption);
    c.description =
        cp(view1 && !d.descriptionInView1.empty() ? d.descriptionInView1 : d.description);
    c.width = d.width;
    // viewType indexes the visibility array directly. mainSets passes only 0 to 3, and
    // restoreDefaults rejects other values before a set is used.
    c.visible = d.visible[static_cast<std::size_t>(viewType)];
    c.resizable = d.resizable;
    c.leftAligned = d.leftAligned;
    c.minRowHeight = d.minRowHeight;
    c.lines = view1 && d.linesInView1 >= 0 ? d.linesInView1 : d.lines;
    c.sortable = d.sortable;
    // The comparison is made on the UTF-8 name before conversion.
    c.sorted = d.name == kSortColumn;
    columns.push_back(std::move(c));
  }
  return columns;
}

std::vector<TNSloupec> loanDefaults() {
  std::vector<TNSloupec> columns;
  for (const auto& d : kLoanColumns) {
    TNSloupec c;
    c.name = cp(d.name);
    c.caption = cp(d.caption);
    c.description = cp(d.description);
    c.width = d.width;
    c.visible = d.visible;
    c.resizable = d.resizable;
    c.leftAligned = d.leftAligned;
    c.minRowHeight = d.minRowHeight;
    c.lines = d.lines;
    c.sortable = d.sortable;
    c.sorted = d.name == kSortColumn;
    columns.push_back(std::move(c));
  }
  return columns;
}

// Converted from the UTF-8 tables once.
const std::array<std::vector<TNSloupec>, TNSloupce::kViewTypes>& mainSets() {
  // The sets are built on the first call, and later calls return the same converted vectors.
  static const std::array<std::vector<TNSloupec>, TNSloupce::kViewTypes> sets = {
      mainDefaults(0), mainDefaults(1), mainDefaults(2), mainDefaults(3)};
  return sets;
}

const std::vector<TNSloupec>& loanSet() {
  static const std::vector<TNSloupec> set = loanDefaults();
  return set;
}

// Negatives are rejected before the unsigned cast, so -1 cannot wrap into a large index.
bool validPosition(std::int32_t position, std::size_t size) {
  return position >= 0 && static_cast<std::size_t>(position) < size;
}

}  // namespace

std::int32_t TNSloupce::add(TNSloupec column) {
  // Positions are returned as int32, so the list stops growing at INT32_MAX columns and add
  // returns -1.
  if (columns_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    return -1;
  }
  // The column takes the next id, and nextId_ grows only after a successful push, so a failed add
  // uses up no id.
  column.id = nextId_;
  // A new column starts unsorted and ascending, whatever the argument holds.
  column.sorted = false;
  column.ascending = true;
  try {
    columns_.push_back(std::move(column));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ++nextId_;
  // The new column is the last one, so its position is count() - 1.
  return count() - 1;
}

bool TNSloupce::swap(std::int32_t a, std::int32_t b) {
  if (!validPosition(a, columns_.size()) || !validPosition(b, columns_.size())) {
    return false;
  }
  // Whole columns are swapped, ids included, so each id stays with its column.
  std::swap(columns_[static_cast<std::size_t>(a)], columns_[static_cast<std::size_t>(b)]);
  return true;
}

std::int32_t TNSloupce::find(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // Names are compared byte for byte and the first match wins, so with duplicate names the
    // earlier position is returned.
    if (columns_[i].name.view() == name) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

bool TNSloupce::fill(const std::vector<TNSloupec>& defaults) {
  clear();
  for (const auto& column : defaults) {
    const auto position = add(column);
    // A failed add returns false and keeps the columns added before it.
    if (position < 0) {
      return false;
    }
    // add() never makes a sorted column; the defaults name their sort column.
    columns_[static_cast<std::size_t>(position)].sorted = column.sorted;
  }
  return true;
}

bool TNSloupce::restoreDefaults(int viewType) {
  // An out-of-range view type empties the list and still reports success.
  if (viewType < 0 || viewType >= kViewTypes) {
    clear();
    return true;
  }
  // The cached set is copied column by column, so editing the list never changes the defaults.
  return fill(mainSets()[static_cast<std::size_t>(viewType)]);
}

bool TNSloupce::restoreLoanDefaults() {
  return fill(loanSet());
}

bool TNSloupce::copyFrom(const TNSloupce& other) {
  if (this == &other) {
    return true;
  }
  try {
    columns_ = other.columns_;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // nextId_ is copied only after the columns copy succeeds, so a failed copy leaves the counter
  // unchanged.
  nextId_ = other.nextId_;
  return true;
}

bool TNSloupce::read(BinaryReader& in) {
  // Only versions 1 and 2 are read, and any other value fails the reader before anything else is
  // read.
  const int version = in.u16();
  if (!in.ok() || (version != 1 && version != 2)) {
    in.fail();
    return false;
  }
  const std::int32_t count = in.i32();
  // nextId is taken from the stream as stored, not recomputed from the ids of the columns.
  const std::uint32_t nextId = in.u32();
  const auto minBytes = version == 1 ? kMinColumnBytesV1 : kMinColumnBytesV2;
  // For example, version 2 with a count of 100 needs at least 1800 bytes left before the vector is
  // sized.
  if (!in.ok() || count < 0 || !in.canHold(static_cast<std::uint64_t>(count), minBytes)) {
    in.fail();
    return false;
  }
  std::vector<TNSloupec> columns;
  try {
    columns.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    in.fail();
    return false;
  }
  for (auto& column : columns) {
    // Each column reads the fields of the stream's version.
    if (!column.read(in, version)) {
      in.fail();
      return false;
    }
  }
  // The swap happens only after every column has been read, so any earlier return leaves columns_
  // and nextId_ unchanged.
  columns_.swap(columns);
  nextId_ = nextId;
  return true;
}

bool TNSloupce::write(BinaryWriter& out) const {
  // The version written is always kStreamVersion, whatever version was read.
  out.u16(kStreamVersion);
  out.i32(count());
  out.u32(nextId_);
  for (const auto& column : columns_) {
    // Writing stops at the first column whose write fails, without a final ok() check.
    if (!column.write(out)) {
      return false;
    }
  }
  return out.ok();
}

}  // namespace velmora
