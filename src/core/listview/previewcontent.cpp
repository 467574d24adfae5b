/*
 * Turns a catalogue record into the UTF-8 texts of the preview pane and chooses the lend button's
 * caption from the record's kind and loan state. linkAddress trims a typed link and lets only a
 * few schemes through, relying on schemeOf to tell a scheme from a host with a port.
 * filmSiteAddress builds the film site's search from the raw title bytes. previewHeightRange
 * bounds the pane's height by what the list area leaves.
 */
#include "core/listview/previewcontent.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/app/productinfo.h"
#include "core/catalogue/mediaitem.h"
#include "core/online/weblinks.h"
#include "protocol/cp1250.h"
#include "protocol/urlencoding.h"

namespace velmora {
namespace {

// These are the kind names as they follow the verb in the lend caption ("Půjčit knihu"). An
// unknown kind gives an empty view, which lendButtonCaption treats as no kind.
std::string_view kindName(std::int32_t typ) {
  switch (typ) {
    case TNMediaItem::kAudio:
      return "audio";
    case TNMediaItem::kVideo:
      return "video";
    case TNMediaItem::kKniha:
      return "knihu";
    default:
      return {};
  }
}

std::string_view kindText(std::int32_t typ) {
  switch (typ) {
    case TNMediaItem::kAudio:
      return "AUDIO";
    case TNMediaItem::kVideo:
      return "VIDEO";
    case TNMediaItem::kKniha:
      return "KNIHA";
    default:
      return {};
  }
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) {
    // Works per byte through std::tolower, with the cast to unsigned char keeping bytes above 127
    // from being passed as negative values.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return result;
}

// The scheme of an address ("http" of "http://..."), or nothing when it has none. A name
// followed by a colon and digits is a host and its port ("localhost:8080"), not a scheme.
std::optional<std::string_view> schemeOf(std::string_view address) {
  const auto colon = address.find(':');
  // No colon, or a colon with no name before it, means no scheme.
  if (colon == std::string_view::npos || colon == 0) {
    return std::nullopt;
  }
  const auto scheme = address.substr(0, colon);
  if (std::isalpha(static_cast<unsigned char>(scheme.front())) == 0) {
    return std::nullopt;
  }
  for (const char c : scheme) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
  }
  // A digit right after the colon marks a port, as in host:8080, so the text counts as an address
  // without a scheme.
  if (colon + 1 < address.size() &&
      std::isdigit(static_cast<unsigned char>(address[colon + 1])) != 0) {
    return std::nullopt;
  }
  return scheme;
}

}  // namespace

std::string lendButtonCaption(const TNMediaItem* record) {
  // A null record and a record of an unknown kind both fall back to the combined caption.
  if (record == nullptr || kindName(record->Typ).empty()) {
    return std::string(PreviewContent::kLendOrReturn);
  }
  return std::string(record->Pujceno != 0 ? "Vrátit " : "Půjčit ") +
         std::string(kindName(record->Typ));
}

PreviewContent previewContent(const TNMediaItem* record) {
  PreviewContent content;
  content.lendCaption = lendButtonCaption(record);
  if (record == nullptr) {
    content.title = PreviewContent::kNoTitle;
    return content;
  }
  content.hasRecord = true;
  content.typ = record->Typ;
  content.kindText = kindText(record->Typ);
  // A rating of 80 gives "80%"; for a record the optional is filled.
  content.rating = std::to_string(record->Hodnoceni) + "%";
  content.title = cp1250::toUtf8(record->Nazev.view());
  content.performer = cp1250::toUtf8(record->Interpret.view());
  content.originalTitle = cp1250::toUtf8(record->PuvodniNazev.view());
  // Year 0 means the release date has no year, so year stays empty.
  if (record->DatumVydani.year != 0) {
    content.year = std::to_string(record->DatumVydani.year);
  }
  content.language = cp1250::toUtf8(record->Jazyk.view());
  content.country = cp1250::toUtf8(record->ZemePuvodu.view());
  content.homepage = cp1250::toUtf8(record->Homepage.view());
  content.fanClub = cp1250::toUtf8(record->FanClubHomepage.view());
  content.description = cp1250::toUtf8(record->Popis.view());
  // Kept unconverted, because filmSiteAddress percent-encodes these code page 1250 bytes rather
  // than the UTF-8 title.
  content.titleBytes = std::string(record->Nazev.view());
  return content;
}

std::optional<std::string> linkAddress(std::string_view typed) {
  while (!typed.empty() && isBlank(typed.front())) {
    typed.remove_prefix(1);
  }
  while (!typed.empty() && isBlank(typed.back())) {
    typed.remove_suffix(1);
  }
  if (typed.empty()) {
    return std::nullopt;
  }
  const auto scheme = schemeOf(typed);
  if (!scheme) {
    return "http://" + std::string(typed);
  }
  // The scheme is compared lower-cased, so HTTPS: passes, but the returned address keeps the case
  // as typed.
  const std::string name = lowerCase(*scheme);
  if (name == "http" || name == "https" || name == "mailto") {
    return std::string(typed);
  }
  // Any other scheme, ftp for example, gives nothing.
  return std::nullopt;
}

std::string filmSiteAddress(std::string_view titleBytes, std::string_view referrer) {
  return online::withReferrer(
      std::string(product::kFilmSiteSearch) + "?data=" + online::urlEncode(titleBytes), referrer);
}

std::int32_t PreviewHeightRange::clamp(std::int32_t height) const {
  // std::clamp needs an upper bound not below the lower one, and taking the larger of the two
  // keeps that when maximum is below minimum.
  return std::clamp(height, minimum, std::max(minimum, maximum));
}

PreviewHeightRange previewHeightRange(std::int32_t listAreaHeight, std::int32_t headingHeight,
                                      std::int32_t headerHeight, std::int32_t splitterHeight,
                                      std::int32_t rowHeight) {
  // Summed in 64 bits: the parts come from widgets and may be anything.
  const std::int64_t room = static_cast<std::int64_t>(listAreaHeight) - headingHeight -
                            headerHeight - splitterHeight - rowHeight - 5;
  PreviewHeightRange range;
  // Example: 400 - 20 - 22 - 6 - 22 - 5 = 325 becomes the maximum. A room below 15, including a
  // negative one, becomes 15, and the minimum keeps its default.
  range.maximum = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      room, PreviewHeightRange::kMinimum, std::numeric_limits<std::int32_t>::max()));
  return range;
}

}  // namespace velmora
