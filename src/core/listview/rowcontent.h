#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/tndatumcas.h"

namespace velmora {

class TNMediaItem;
class TNString;
struct TNSloupec;
class TNSloupce;

// What a row of the catalogue list shows, decided without a window: the row height, colours,
// where texts go and the content of every column. The painter asks per row, at paint time.
namespace listview {

// The sample text whose height in the list's font (Arial, 11 pixels) gives the line height.
inline constexpr std::string_view kLineHeightSample = "AÁQqp[]{}()0123456789";

// The row height for a text height of the sample text in the list's font.
[[nodiscard]] std::int32_t rowHeight(std::int32_t textHeight, const TNSloupce& columns);

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kSortColumnGrey = 0xF5F5F5;
inline constexpr std::uint32_t kSelectedFocused = 0x316AC5;
inline constexpr std::uint32_t kSelectedUnfocused = 0xEFEBD7;
inline constexpr std::uint32_t kRowLine = 0xEFEBD7;  // the last pixel row of every row

struct Colours {
  std::uint32_t background = kWhite;
  std::uint32_t text = kBlack;
  friend bool operator==(const Colours&, const Colours&) = default;
};
// A selected row and the current row look the same.
[[nodiscard]] Colours rowColours(bool selectedOrCurrent, bool listHasFocus);
[[nodiscard]] Colours cellColours(bool sortColumn, bool selectedOrCurrent, bool listHasFocus);

// Left edge of a cell's text: 5 pixels in from the left, or 6 in from the right.
[[nodiscard]] std::int32_t textLeft(std::int32_t x, std::int32_t columnWidth,
                                    std::int32_t textWidth, bool leftAligned);
// Top of a cell's text line (0 first, 1 second) for the line height of rowHeight's rule
// (text height + 1).
[[nodiscard]] std::int32_t textTop(int line, std::int32_t lineHeight);
// Where the kind icon (16 pixels) and the cover thumbnail go, relative to the column's left.
inline constexpr std::int32_t kTypeIconX = 2;
inline constexpr std::int32_t kTypeIconY = 3;
inline constexpr std::int32_t kThumbnailX = 4;
inline constexpr std::int32_t kThumbnailY = 2;

// What the row painter needs of a loan; texts in code page 1250.
struct LoanView {
  TNDatumCas PujcenoDne;
  TNDatumCas MaVratitDne;
  std::string_view CeleJmeno;
};
// The open loan with that identifier, or nothing when the register has none.
using LoanLookup = std::function<std::optional<LoanView>(std::int32_t loanId)>;
// A date in the system's short date format (UTF-8).
using DateFormatter = std::function<std::string(const TNDatumCas&)>;

struct CellContent {
  enum class Kind {
    Nothing,
    Text,
    TypeIcon,        // the 16-pixel picture of record kind typ
    CoverThumbnail,  // the first cover's list picture
  };
  Kind kind = Kind::Nothing;
  std::string firstLine;  // UTF-8
  bool firstLineBold = false;
  std::optional<std::string> secondLine;  // regular
  std::int32_t typ = 0;

  friend bool operator==(const CellContent&, const CellContent&) = default;
};

// Cells and texts that the catalogue list and the loan overview build alike (UTF-8).
[[nodiscard]] std::string cellText(const TNString& value);
// dd.mm.yyyy
[[nodiscard]] std::string cellDate(const TNDatumCas& value);
[[nodiscard]] CellContent plainCell(std::string line);
// The kind icon of typ, or nothing for a typ that is no record kind.
[[nodiscard]] CellContent typeCell(std::int32_t typ);
// The title in bold, with the original title as its second line when the column has two lines.
[[nodiscard]] CellContent titleCell(const TNSloupec& column, const TNString& title,
                                    const TNString& originalTitle);

// The content of one column for a record. An unknown column shows nothing.
[[nodiscard]] CellContent cellContent(const TNSloupec& column, const TNMediaItem& record,
                                      const LoanLookup& loans, const DateFormatter& shortDate);

// Whether the column shows loan data (and so repairs a record whose loan is gone).
[[nodiscard]] bool isLoanColumn(std::string_view columnName);
// A record that claims to be lent but whose loan the register lacks is not lent: Pujceno is
// cleared and IDPujcky becomes -1. The catalogue is not marked modified. True when repaired.
bool repairLoan(TNMediaItem& record, const LoanLookup& loans);
// Repairs the record before its row is painted when a visible column shows loan data.
bool repairLoanForRow(TNMediaItem& record, const TNSloupce& columns, const LoanLookup& loans);

}  // namespace listview
}  // namespace velmora
