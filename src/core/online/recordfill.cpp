/*
 * Fills a record from the web service. fillRecord checks the query, sends fillAddress through the
 * given sender and, when the service reports a match, readFillAnswer reads the answer into a
 * cleared found record, guided by the field tables, while it builds a code page 1250 summary.
 * useFoundRecord later copies into the working record only the values found holds, so blanks never
 * overwrite what the user entered. The same tables drive reading and copying, so their order is
 * the summary's order.
 */
#include "core/online/recordfill.h"

#include <algorithm>

#include "core/app/messageservice.h"
#include "core/app/productinfo.h"
#include "core/catalogue/cataloguelookups.h"
#include "core/catalogue/mediaitem.h"
#include "core/online/service.h"
#include "core/online/servicefields.h"
#include "protocol/cp1250.h"
#include "protocol/urlencoding.h"

namespace velmora::online {
namespace {

using fields::Field;
using fields::Form;

void appendUtf8(std::string& summary, std::string_view utf8) {
  // Literals here are UTF-8 while item texts are appended as received, so they are turned into
  // code page 1250 to keep the summary single-byte.
  summary += cp1250::fromUtf8(utf8).bytes;
}

// Used for head fields whose table label is empty; example: a video gives "Režie: ", any kind
// besides video and book gives "Interpret: ".
std::string_view performerLabel(std::int32_t kind) {
  switch (kind) {
    case TNMediaItem::kVideo:
      return "Režie: ";
    case TNMediaItem::kKniha:
      return "Autor: ";
    default:
      return "Interpret: ";
  }
}

// A number of the answer is never negative; a date part holds what two bytes hold.
std::uint16_t datePartOf(std::int32_t number) {
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(number, 0, 65535));
}

// Reads the items of one part of the record, in the table's order, with their summary lines.
template <class Part, std::size_t N>
void readPart(const TNWebData& answer, const Field<Part> (&table)[N], Part& part,
              std::string& summary, std::string_view performer = {}) {
  for (const Field<Part>& field : table) {
    // A missing item is skipped, so its member keeps the cleared value and gets no summary line.
    const TNWebDataItem* item = answer.item(field.item);
    if (item == nullptr) {
      continue;
    }
    // An empty table label stands for the kind-dependent performer label.
    const std::string_view label = field.label.empty() ? performer : field.label;
    switch (field.form) {
      case Form::Text:
        part.*field.text = item->text;
        appendUtf8(summary, label);
        summary += item->text.view();
        summary += "\r\n";
        break;
      case Form::Number:
        part.*field.number = item->number;
        appendUtf8(summary, label);
        // No line end is added here, so any break must come from field.suffix.
        summary += std::to_string(item->number);
        appendUtf8(summary, field.suffix);
        break;
      case Form::DatePart:
        (part.*field.date).*field.datePart = datePartOf(item->number);
        appendUtf8(summary, label);
        summary += std::to_string(item->number);
        appendUtf8(summary, field.suffix);
        break;
      case Form::YesNo:
      case Form::Choice:
        if (field.form == Form::YesNo) {
          // Any nonzero number sets the flag to 1; a summary line appears only for 0 or 1, so 2
          // sets the flag silently.
          part.*field.flag = item->number != 0 ? 1 : 0;
        } else {
          part.*field.number = item->number;
        }
        if (item->number == 0 || item->number == 1) {
          appendUtf8(summary, label);
          appendUtf8(summary, item->number == 1 ? "ANO\r\n" : "NE\r\n");
        }
        break;
      case Form::Named:
        part.*field.number = item->number;
        appendUtf8(summary, label);
        appendUtf8(summary, enumName(field.names, item->number));
        summary += "\r\n";
        break;
    }
  }
}

// A list of names, each ended by ";": every name is found in the lookup list (or added to it)
// and its identifier appended to ids. Text after the last ";" is not a name.
void readNames(const TNWebDataItem* item, std::string_view labelUtf8, TNLookupList& list,
               std::vector<std::int32_t>& ids, std::string& summary) {
  if (item == nullptr) {
    return;
  }
  appendUtf8(summary, labelUtf8);
  std::string_view rest = item->text.view();
  // Example: "Drama;Komedie;x" reads Drama and Komedie and drops "x"; empty names from ";;" are
  // skipped. Each name is followed by ", ", the last one too.
  for (auto end = rest.find(';'); end != std::string_view::npos; end = rest.find(';')) {
    const std::string_view name = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (name.empty()) {
      continue;
    }
    summary += name;
    summary += ", ";
    const std::int32_t position = list.findByName(name, true);
    // A negative position adds no identifier, though the name is already in the summary.
    if (position >= 0) {
      ids.push_back(list.idAt(position));
    }
  }
  summary += "\r\n";
}

template <class Part, std::size_t N>
void usePart(const Field<Part> (&table)[N], const Part& found, Part& working) {
  for (const Field<Part>& field : table) {
    switch (field.form) {
      case Form::Text:
        // Empty texts, numbers of 0 or less, zero date parts and off flags never overwrite; a
        // found YesNo can turn a flag on but never off.
        if (!(found.*field.text).empty()) {
          working.*field.text = found.*field.text;
        }
        break;
      case Form::Number:
      case Form::Choice:
      case Form::Named:
        if (found.*field.number > 0) {
          working.*field.number = found.*field.number;
        }
        break;
      case Form::DatePart:
        if ((found.*field.date).*field.datePart > 0) {
          (working.*field.date).*field.datePart = (found.*field.date).*field.datePart;
        }
        break;
      case Form::YesNo:
        if (found.*field.flag != 0) {
          working.*field.flag = 1;
        }
        break;
    }
  }
}

// Dates the record found did not get stay unset, so that "Použít" leaves them alone.
void clearFound(TNMediaItem& found) {
  // After initialise the release date is set to all-zero parts, so usePart sees each part as
  // unset.
  found.initialise();
  found.DatumVydani = TNDatumCas{.day = 0, .month = 0, .year = 0};
}

}  // namespace

bool fillQueryTooShort(const FillQuery& query) {
  // Too short only when all three are under two bytes; one long enough value is sufficient.
  return query.title.size() < 2 && query.originalTitle.size() < 2 && query.performer.size() < 2;
}

std::string fillAddress(std::string_view base, std::int32_t installationId,
                        const FillQuery& query) {
  const std::string id = std::to_string(installationId);
  std::string address(base);
  address += "automaticky-vyplnit.php?idinst=" + id;
  address += "&OdPozice=" + std::to_string(query.startPosition);
  address += "&Typ=" + std::to_string(query.kind);
  address += "&Nazev=" + urlEncode(query.title);
  address += "&PuvodniNazev=" + urlEncode(query.originalTitle);
  address += "&Interpret=" + urlEncode(query.performer);
  address += "&appid=" + std::to_string(product::kApplicationId);
  address += "&appprefix=" + std::string(product::kFilePrefix);
  address += "&idinst=" + id;
  address += "&verze=" + std::to_string(kVersionNumber);
  return address;
}

FillResult readFillAnswer(const TNWebData& answer, std::int32_t kind, TNMediaItem& found,
                          CatalogueLookups& lookups, std::string& summary) {
  // Clearing first keeps nothing of an earlier fill in found.
  clearFound(found);
  FillResult result = FillResult::Nothing;
  // Without a Schvaleno item the result stays Nothing, although every field is still read.
  if (const TNWebDataItem* approved = answer.item("Schvaleno")) {
    if (approved->number == 0) {
      appendUtf8(summary,
                 "POZOR, TENTO ZÁZNAM NENÍ SCHVÁLEN! Záznam nemusí obsahovat korektní "
                 "informace!\r\n");
      result = FillResult::NotApproved;
    } else {
      appendUtf8(summary, "TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n");
      result = FillResult::Approved;
    }
  }
  if (const TNWebDataItem* by = answer.item("HledanoPodle")) {
    appendUtf8(summary, "Nalezeno podle položky: ");
    summary += by->text.view();
    summary += "\r\n";
  }
  readPart(answer, fields::kHead, found, summary, performerLabel(kind));
  summary += "\r\n";
  readPart(answer, fields::kCommon, found, summary);
  summary += "\r\n";

  // The kind part is read only when setKind accepts the kind.
  if (found.setKind(kind)) {
    if (TNMediaAudio* audio = found.audio()) {
      readPart(answer, fields::kAudio, *audio, summary);
    } else if (TNMediaVideo* video = found.video()) {
      readPart(answer, fields::kVideo, *video, summary);
    } else if (TNMediaKniha* book = found.kniha()) {
      // clearFound zeroes only the record's own release date, so the book's two dates are zeroed
      // here for usePart to skip any the answer lacks.
      book->DatumNarozeniAutora = TNDatumCas{.day = 0, .month = 0, .year = 0};
      book->DatumVydaniOriginalu = TNDatumCas{.day = 0, .month = 0, .year = 0};
      readPart(answer, fields::kBook, *book, summary);
    }
  }

  readNames(answer.item("Kategorie"), "\r\nKategorie: ", lookups.kategorie, found.Kategorie,
            summary);
  readNames(answer.item("Keywords"), "\r\nKlíčová slova: ", lookups.keyWords, found.Keywords,
            summary);
  return result;
}

FillResult fillRecord(const FillQuery& query, std::string_view base, std::int32_t installationId,
                      const FillSender& send, MessageService& messages, TNMediaItem& found,
                      CatalogueLookups& lookups, std::string& summary) {
  if (fillQueryTooShort(query)) {
    messages.error(kFillErrorTitle, kFillTooShort);
    return FillResult::Nothing;
  }
  // The summary is cleared only once the query passes, so a too-short query leaves the previous
  // summary.
  summary.clear();
  TNWebData answer;
  // An empty answer means no connection and returns Nothing without a message, as does a missing
  // count.
  if (send(fillAddress(base, installationId, query), answer).empty()) {
    return FillResult::Nothing;
  }
  const TNWebDataItem* count = answer.item("PocetNalezenych");
  if (count == nullptr) {
    return FillResult::Nothing;
  }
  // A count of zero or less tells the user nothing was found.
  if (count->number <= 0) {
    messages.show(kFillNotFoundTitle, kFillNotFound, MessageIcon::Error, MessageButtons::Ok);
    return FillResult::Nothing;
  }
  return readFillAnswer(answer, query.kind, found, lookups, summary);
}

void useFoundRecord(const TNMediaItem& found, TNMediaItem& working) {
  usePart(fields::kHead, found, working);
  usePart(fields::kCommon, found, working);
  // Head and common parts are always copied; the kind part only when both records are of the same
  // kind.
  if (found.Typ == working.Typ) {
    if (const TNMediaAudio* audio = found.audio(); audio && working.audio()) {
      usePart(fields::kAudio, *audio, *working.audio());
    } else if (const TNMediaVideo* video = found.video(); video && working.video()) {
      usePart(fields::kVideo, *video, *working.video());
    } else if (const TNMediaKniha* book = found.kniha(); book && working.kniha()) {
      usePart(fields::kBook, *book, *working.kniha());
    }
  }
  // A non-empty found list replaces the working list whole; lists are not merged.
  if (!found.Kategorie.empty()) {
    working.Kategorie = found.Kategorie;
  }
  if (!found.Keywords.empty()) {
    working.Keywords = found.Keywords;
  }
}

}  // namespace velmora::online
