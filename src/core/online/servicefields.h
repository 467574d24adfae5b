/*
 * Binds each named item of the title database's protocol to a record member through constexpr
 * tables of member pointers, with the Czech label and line ending its summary line uses. There is
 * one table per part of the record: the head, the fields every kind shares, and the audio, video
 * and book parts. A Field sets only the member pointer its form needs and leaves the others null,
 * so code walking a table must pick the pointer by form. Compile-time checks tie each table to the
 * protocol's item list, so the two cannot drift apart without the build failing.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"
#include "core/catalogue/enumtexts.h"
#include "core/catalogue/mediaitem.h"
#include "protocol/recorditems.h"

// The record fields the internet database of titles knows (protocol/recorditems.h), bound to the
// record's members: the fill reads them from an answer (with a summary line each), "Použít"
// copies them, the upload sends them. One table per part of the record serves all three.
namespace velmora::online::fields {

// Chooses both how a value is summarised and which member pointer of a Field is set. Only Text
// counts as text when the tables are checked against the protocol, so every other form must face a
// protocol item that is not text.
enum class Form {
  Text,      // a text; the summary line is the label, the text and CR LF
  Number,    // a number; label, number, suffix
  DatePart,  // one part of a date; label, number, suffix
  YesNo,     // stored as number != 0; "ANO" for 1, "NE" for 0, no line otherwise
  Choice,    // a position of a fixed list, stored as the number; yes/no in the summary
  Named,     // a position of a fixed list; the summary names it
};

// One row of a table for the record part Part: the protocol item's name, the summary label and
// pointers to members of Part.
template <class Part>
struct Field {
  std::string_view item;
  std::string_view label;  // UTF-8
  Form form = Form::Text;
  // Set for Text rows only.
  TNString Part::*text = nullptr;
  // Set for Number, Named and Choice rows, which all keep a 32-bit number.
  std::int32_t Part::*number = nullptr;
  // Set for YesNo rows; the value lives in an 8-bit member.
  std::uint8_t Part::*flag = nullptr;
  // For DatePart rows, date picks the date member and datePart picks its day, month or year, so
  // one date member gives three rows.
  TNDatumCas Part::*date = nullptr;
  std::uint16_t TNDatumCas::*datePart = nullptr;
  // Closes the summary line after the value; a row can put a unit in front of the line end, as "
  // minut\r\n" does.
  std::string_view suffix = "\r\n";
  // Only Named rows set this; every other row keeps the default.
  FixedEnum names = FixedEnum::TypKnihy;
  bool fillOnly = false;  // read from an answer but never sent
};

// The builders set the member pointer their form needs and leave the rest null. Rows of other
// forms, or rows with fillOnly, are written out with designated initializers instead.
template <class Part>
constexpr Field<Part> text(std::string_view item, std::string_view label, TNString Part::*member) {
  return {.item = item, .label = label, .form = Form::Text, .text = member};
}
template <class Part>
constexpr Field<Part> number(std::string_view item, std::string_view label,
                             std::int32_t Part::*member, std::string_view suffix = "\r\n") {
  return {.item = item, .label = label, .form = Form::Number, .number = member, .suffix = suffix};
}
template <class Part>
constexpr Field<Part> datePart(std::string_view item, std::string_view label,
                               TNDatumCas Part::*member, std::uint16_t TNDatumCas::*part,
                               std::string_view suffix) {
  // Day and month rows pass ".\r\n" so the summary reads as a Czech date part, e.g. "Den vydání:
  // 5.", while the year row ends with a plain line end.
  return {.item = item,
          .label = label,
          .form = Form::DatePart,
          .date = member,
          .datePart = part,
          .suffix = suffix};
}
template <class Part>
constexpr Field<Part> yesNo(std::string_view item, std::string_view label,
                            std::uint8_t Part::*member) {
  return {.item = item, .label = label, .form = Form::YesNo, .flag = member};
}

// Title, original title and performer; the performer's label depends on the kind.
inline constexpr Field<TNMediaItem> kHead[] = {
    text<TNMediaItem>("Nazev", "Název: ", &TNMediaItem::Nazev),
    text<TNMediaItem>("PuvodniNazev", "Původní název: ", &TNMediaItem::PuvodniNazev),
    text<TNMediaItem>("Interpret", "", &TNMediaItem::Interpret),
};

// Fields every kind of record carries. Hodnoceni shows its number with a percent sign, e.g.
// "Hodnocení: 80%", and is marked fillOnly.
inline constexpr Field<TNMediaItem> kCommon[] = {
    datePart<TNMediaItem>("DatumVydaniDen", "Den vydání: ", &TNMediaItem::DatumVydani,
                          &TNDatumCas::day, ".\r\n"),
    datePart<TNMediaItem>("DatumVydaniMesic", "Měsíc vydání: ", &TNMediaItem::DatumVydani,
                          &TNDatumCas::month, ".\r\n"),
    datePart<TNMediaItem>("DatumVydaniRok", "Rok vydání: ", &TNMediaItem::DatumVydani,
                          &TNDatumCas::year, "\r\n"),
    text<TNMediaItem>("Jazyk", "Jazyk: ", &TNMediaItem::Jazyk),
    text<TNMediaItem>("ZemePuvodu", "Země původu: ", &TNMediaItem::ZemePuvodu),
    text<TNMediaItem>("Poznamka", "Poznámka: ", &TNMediaItem::Poznamka),
    text<TNMediaItem>("Popis", "Popis: ", &TNMediaItem::Popis),
    {.item = "Hodnoceni",
     .label = "Hodnocení: ",
     .form = Form::Number,
     .number = &TNMediaItem::Hodnoceni,
     .suffix = "%\r\n",
     .fillOnly = true},
    text<TNMediaItem>("Homepage", "Www stránka: ", &TNMediaItem::Homepage),
    text<TNMediaItem>("FanClubHomepage", "Www stránka fanklubu: ", &TNMediaItem::FanClubHomepage),
};

// The audio part's fields, all texts, bound to TNMediaAudio rather than to the record itself.
inline constexpr Field<TNMediaAudio> kAudio[] = {
    text<TNMediaAudio>("Vydavatel", "Vydavatel: ", &TNMediaAudio::Vydavatel),
    text<TNMediaAudio>("WwwStrankyVydavatele",
                       "Www stránky vydavatele: ", &TNMediaAudio::WwwStrankyVydavatele),
    text<TNMediaAudio>("OSA", "OSA: ", &TNMediaAudio::OSA),
};

// The video part: Delka puts " minut" after the number, e.g. "Délka: 95 minut", and Barevny is a
// yes/no kept in an 8-bit member.
inline constexpr Field<TNMediaVideo> kVideo[] = {
    text<TNMediaVideo>("Distributor", "Distributor: ", &TNMediaVideo::Distributor),
    text<TNMediaVideo>("WwwStrankyDistributora",
                       "Www stránky distributora: ", &TNMediaVideo::WwwStrankyDistributora),
    text<TNMediaVideo>("Producent", "Producent: ", &TNMediaVideo::Producent),
    text<TNMediaVideo>("Namet", "Námět: ", &TNMediaVideo::Namet),
    text<TNMediaVideo>("Scenar", "Scénář: ", &TNMediaVideo::Scenar),
    text<TNMediaVideo>("Kamera", "Kamera: ", &TNMediaVideo::Kamera),
    text<TNMediaVideo>("Hudba", "Hudba: ", &TNMediaVideo::Hudba),
    text<TNMediaVideo>("Zvuk", "Zvuk: ", &TNMediaVideo::Zvuk),
    text<TNMediaVideo>("OSA", "OSA: ", &TNMediaVideo::OSA),
    text<TNMediaVideo>("WwwStrankyIMDB", "Www stránky IMDB: ", &TNMediaVideo::WwwStrankyIMDB),
    number<TNMediaVideo>("Delka", "Délka: ", &TNMediaVideo::Delka, " minut\r\n"),
    yesNo<TNMediaVideo>("Barevny", "Barevný: ", &TNMediaVideo::Barevny),
};

// The book part: TypKnihy, Desky, Vazba and Papir are Named rows whose summary takes the name from
// the matching FixedEnum list, and ObsahujeObrazky is a Choice shown as yes/no. The author's birth
// date and the original's release date are split into day, month and year rows, like the release
// date in kCommon.
inline constexpr Field<TNMediaKniha> kBook[] = {
    {.item = "TypKnihy",
     .label = "Typ knihy: ",
     .form = Form::Named,
     .number = &TNMediaKniha::TypKnihy,
     .names = FixedEnum::TypKnihy},
    text<TNMediaKniha>("WwwStrankyAutora", "Www stránky autora: ", &TNMediaKniha::WwwStrankyAutora),
    text<TNMediaKniha>("NarodnostAutora", "Národnost autora: ", &TNMediaKniha::NarodnostAutora),
    datePart<TNMediaKniha>("DatumNarozeniAutoraDen", "Den narození autora: ",
                           &TNMediaKniha::DatumNarozeniAutora, &TNDatumCas::day, ".\r\n"),
    datePart<TNMediaKniha>("DatumNarozeniAutoraMesic", "Měsíc narození autora: ",
                           &TNMediaKniha::DatumNarozeniAutora, &TNDatumCas::month, ".\r\n"),
    datePart<TNMediaKniha>("DatumNarozeniAutoraRok", "Rok narození autora: ",
                           &TNMediaKniha::DatumNarozeniAutora, &TNDatumCas::year, "\r\n"),
    text<TNMediaKniha>("UdajeOAutorovi", "Údaje o autorovi: ", &TNMediaKniha::UdajeOAutorovi),
    text<TNMediaKniha>("JmenoPrekladatele",
                       "Jméno překladatele: ", &TNMediaKniha::JmenoPrekladatele),
    text<TNMediaKniha>("JmenoIlustratora", "Jméno ilustrátora: ", &TNMediaKniha::JmenoIlustratora),
    text<TNMediaKniha>("Nakladatelstvi", "Nakladatelstí: ", &TNMediaKniha::Nakladatelstvi),
    text<TNMediaKniha>("WwwStrankyNakladatelstvi",
                       "Www stránky nakladatelství: ", &TNMediaKniha::WwwStrankyNakladatelstvi),
    text<TNMediaKniha>("ISBN", "ISBN: ", &TNMediaKniha::ISBN),
    number<TNMediaKniha>("CisloVydani", "Číslo vydání: ", &TNMediaKniha::CisloVydani),
    datePart<TNMediaKniha>("DatumVydaniOriginaluDen", "Den vydání originálu: ",
                           &TNMediaKniha::DatumVydaniOriginalu, &TNDatumCas::day, ".\r\n"),
    datePart<TNMediaKniha>("DatumVydaniOriginaluMesic", "Měsíc vydání originálu: ",
                           &TNMediaKniha::DatumVydaniOriginalu, &TNDatumCas::month, ".\r\n"),
    datePart<TNMediaKniha>("DatumVydaniOriginaluRok", "Rok vydání originálu: ",
                           &TNMediaKniha::DatumVydaniOriginalu, &TNDatumCas::year, "\r\n"),
    text<TNMediaKniha>("FormatKnihy", "Formát knihy: ", &TNMediaKniha::FormatKnihy),
    number<TNMediaKniha>("PocetStran", "Počet stran: ", &TNMediaKniha::PocetStran),
    {.item = "Desky",
     .label = "Desky: ",
     .form = Form::Named,
     .number = &TNMediaKniha::Desky,
     .names = FixedEnum::Desky},
    {.item = "Vazba",
     .label = "Vazba: ",
     .form = Form::Named,
     .number = &TNMediaKniha::Vazba,
     .names = FixedEnum::Vazba},
    {.item = "Papir",
     .label = "Papír: ",
     .form = Form::Named,
     .number = &TNMediaKniha::Papir,
     .names = FixedEnum::Papir},
    yesNo<TNMediaKniha>("PapirovaObalka", "Papírová obálka: ", &TNMediaKniha::PapirovaObalka),
    yesNo<TNMediaKniha>("Zalozka", "Záložka: ", &TNMediaKniha::Zalozka),
    yesNo<TNMediaKniha>("ViceSvazkovaKniha",
                        "Vícesvazková kniha: ", &TNMediaKniha::ViceSvazkovaKniha),
    number<TNMediaKniha>("PocetSvazku", "Počet svazků: ", &TNMediaKniha::PocetSvazku),
    {.item = "ObsahujeObrazky",
     .label = "Obsahuje obrázky: ",
     .form = Form::Choice,
     .number = &TNMediaKniha::ObsahujeObrazky},
    yesNo<TNMediaKniha>("KnihaJeBarevna", "Kniha je barevná: ", &TNMediaKniha::KnihaJeBarevna),
};

// The tables name exactly the protocol's items, in its order, as texts or numbers alike.
template <class Part, std::size_t N, std::size_t M>
constexpr bool sameItems(const Field<Part> (&fields)[N], const items::RecordItem (&protocol)[M]) {
  // Differing counts fail at once, so the loop below never reads past either array.
  if (N != M) {
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    // Only text against not-text is compared, so Number, DatePart, YesNo, Choice and Named all
    // match any protocol item whose form is not Text.
    const bool text = fields[i].form == Form::Text;
    // Name, text-ness and fillOnly must agree row by row, so two lists holding the same items in a
    // different order still fail.
    if (fields[i].item != protocol[i].name || text != (protocol[i].form == items::Form::Text) ||
        fields[i].fillOnly != protocol[i].fillOnly) {
      return false;
    }
  }
  return true;
}
// These run at compile time: adding, removing or moving a protocol item without the matching row
// here stops the build.
static_assert(sameItems(kHead, items::kHead));
static_assert(sameItems(kCommon, items::kCommon));
static_assert(sameItems(kAudio, items::kAudioItems));
static_assert(sameItems(kVideo, items::kVideoItems));
static_assert(sameItems(kBook, items::kBookItems));

}  // namespace velmora::online::fields
