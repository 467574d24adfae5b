#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/online/webdata.h"

namespace velmora {
class MessageService;
class TNMediaItem;
struct CatalogueLookups;
}  // namespace velmora

// The automatic fill of the record editor: the title is looked up in the maker's internet
// database of titles, a summary of the record found is shown, and on "Použít" the values found
// go into the record being edited.
namespace velmora::online {

enum class FillResult : int {
  Nothing = 0,      // nothing to show
  Approved = 1,     // found, approved by the database's administrators
  NotApproved = 2,  // found, not approved yet
};

inline constexpr std::string_view kFillErrorTitle = "Chyba";
inline constexpr std::string_view kFillTooShort =
    "Pro Automatické vyplnění je nutné vyplnit minimálně jedno z následujících polí: Název, "
    "Původní název či Interpret (Režie, Autor).\nMinimální délka textu je dva znaky!";
inline constexpr std::string_view kFillNotFoundTitle = "Informace nebyla nalezena";
inline constexpr std::string_view kFillNotFound =
    "Informace o tomto záznamu nebyly v internetové databázi nalezeny!\nProtože je databáze "
    "aktualizována a doplňována denně, zkuste automatické vyplnění opakovat později.\nVáš "
    "požadavek byl zároveň odeslán správci databáze pro cílené rychlé doplnění Vámi "
    "požadovaného záznamu.\n\nMáte-li zájem přispět k vývoji databáze, stačí, když záznam "
    "vyplníte sami. Velmora informace odešle na server databáze (pokud toto povolíte), kde "
    "může být po kontrole zpřístupněn ostatním uživatelům.";

// What the editor looks up: texts in code page 1250.
struct FillQuery {
  std::int32_t kind = 0;
  std::string_view title{};
  std::string_view originalTitle{};
  std::string_view performer{};
  std::int32_t startPosition = -1;
};

// True when every one of the three texts is shorter than two bytes: nothing worth a look-up.
bool fillQueryTooShort(const FillQuery& query);

// The look-up's address on the service.
std::string fillAddress(std::string_view base, std::int32_t installationId, const FillQuery& query);

// Reads an answer of the service: clears found, fills it from the items, adds categories and
// keywords missing from the lookup lists, and puts the summary (code page 1250, CR LF) into
// summary. Approved or NotApproved when the answer names a record and says whether it is
// approved; Nothing otherwise (found may then hold values all the same).
FillResult readFillAnswer(const TNWebData& answer, std::int32_t kind, TNMediaItem& found,
                          CatalogueLookups& lookups, std::string& summary);

// One request to the service: the answer text (empty without a connection) and its items.
using FillSender = std::function<std::string(const std::string& address, TNWebData& parsed)>;

// The whole look-up: the length check and its message, the request, the not-found message.
// Without a connection nothing is shown and the result is Nothing.
FillResult fillRecord(const FillQuery& query, std::string_view base, std::int32_t installationId,
                      const FillSender& send, MessageService& messages, TNMediaItem& found,
                      CatalogueLookups& lookups, std::string& summary);

// "Použít": the values found go into the record being edited. A text only when not empty, a
// number and each part of a date only when above 0, a yes/no only when yes, the kind's own
// part only for the same kind, the category and keyword lists only when the record found has
// at least one. Nothing else of the record changes.
void useFoundRecord(const TNMediaItem& found, TNMediaItem& working);

}  // namespace velmora::online
