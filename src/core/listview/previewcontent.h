#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class TNMediaItem;

// What the preview pane under the catalogue list shows for the current record, decided without
// a window. Texts are UTF-8; the links' texts stay as the record holds them.
struct PreviewContent {
  static constexpr std::string_view kNoTitle = "Bez názvu";
  static constexpr std::string_view kNoCover = "Obal není";
  static constexpr std::string_view kRatingCaption = "Hodnocení:";
  static constexpr std::string_view kLendOrReturn = "Půjčit / Vrátit";

  bool hasRecord = false;
  std::int32_t typ = 0;
  std::string kindText;               // "AUDIO", "VIDEO", "KNIHA"; empty for another kind
  std::optional<std::string> rating;  // "80%"; nothing hides the rating and its caption
  std::string title;
  std::string performer;
  std::string originalTitle;
  std::string year;  // empty when the release date has no year
  std::string language;
  std::string country;
  std::string homepage;
  std::string fanClub;
  std::string description;
  std::string lendCaption;
  // The title in code page 1250, for the film site's search.
  std::string titleBytes;
};

// The preview of a record, or the empty preview for none.
[[nodiscard]] PreviewContent previewContent(const TNMediaItem* record);

// The lend button's caption: "Vrátit …" for a lent record, "Půjčit …" otherwise, by kind;
// "Půjčit / Vrátit" without a record or for a record of no known kind.
[[nodiscard]] std::string lendButtonCaption(const TNMediaItem* record);

// The address to hand to the browser for a link the user typed into a record (UTF-8): trimmed,
// "http://" in front of an address without a scheme; nothing for an empty text and for any
// scheme but http, https and mailto (a javascript: or file: link is never opened).
[[nodiscard]] std::optional<std::string> linkAddress(std::string_view typed);

// The film site's search for a title (code page 1250) in the query key "data", with this
// installation's referrer where the site is the maker's.
[[nodiscard]] std::string filmSiteAddress(std::string_view titleBytes, std::string_view referrer);

// The heights the preview pane may take: at least 15 pixels, and at most what leaves the list
// area its heading, column header, splitter, one row and 5 pixels. A list area too small for
// that gives the minimum as the maximum.
struct PreviewHeightRange {
  static constexpr std::int32_t kMinimum = 15;
  static constexpr std::int32_t kDefault = 145;

  std::int32_t minimum = kMinimum;
  std::int32_t maximum = kMinimum;

  [[nodiscard]] std::int32_t clamp(std::int32_t height) const;
  friend bool operator==(const PreviewHeightRange&, const PreviewHeightRange&) = default;
};
[[nodiscard]] PreviewHeightRange previewHeightRange(std::int32_t listAreaHeight,
                                                    std::int32_t headingHeight,
                                                    std::int32_t headerHeight,
                                                    std::int32_t splitterHeight,
                                                    std::int32_t rowHeight);

}  // namespace velmora
