// The three records a new user finds in the first catalogue, so that the list is not empty.

#include <new>
#include <string_view>

#include "core/catalogue/medialist.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

// Converts a UTF-8 literal to CP1250 and stores those bytes, since the literals in this file are
// UTF-8 while record fields hold CP1250 text.
void put(TNString& field, std::string_view utf8) {
  field.assign(std::string_view(cp1250::fromUtf8(utf8).bytes));
}

// Fills an empty audio record. Only the year of release is set, so the day and month keep the
// values the new record was given.
void fillAlbum(TNMediaItem& r) {
  put(r.Nazev, "Největší hity 1990–2005");
  put(r.PuvodniNazev, "Best of 1990–2005");
  put(r.Interpret, "Rybníkáři");
  r.DatumVydani.year = 2005;
  put(r.Poznamka,
      "Výběr toho nejlepšího z patnácti let jihočeské kapely Rybníkáři, doplněný o dvě dosud "
      "nevydané písně z posledního turné.");
  // The track list is one newline-separated text in Popis, one title per line, eleven lines.
  put(r.Popis,
      "Hráz\n"
      "Kapr na Štědrý den\n"
      "Mlha nad Rožmberkem\n"
      "Rybářská\n"
      "Noční výlov\n"
      "Stavidla\n"
      "Zelená voda\n"
      "Třeboňská polka\n"
      "Poslední výlov\n"
      "Rákosí\n"
      "Konec léta");
  put(r.Jazyk, "Česky");
  put(r.ZemePuvodu, "ČR");
  put(r.Homepage, "http://www.rybnikari.cz");
  put(r.EAN, "859412345678");
  r.Original = 1;
}

// The film is the only sample with a full release date of day, month and year.
void fillFilm(TNMediaItem& r) {
  put(r.Nazev, "Strážci Mlžného údolí");
  put(r.PuvodniNazev, "Guardians of the Misty Vale");
  put(r.Interpret, "Rowan Ashcombe");
  r.DatumVydani.day = 28;
  r.DatumVydani.month = 11;
  r.DatumVydani.year = 2007;
  put(r.Poznamka, "Rodinný fantasy příběh o odvaze, přátelství a jednom ztraceném drakovi.");
  put(r.Popis,
      "Údolí pod Šedými horami je už sto let skryté v mlze, kterou udržují poslední Strážci. "
      "Když mlha začne řídnout, vydá se mladá pastýřka Ela hledat jejího původce.\n\n"
      "Na cestě ji doprovází vysloužilý rytíř, který zapomněl, proč kdysi složil přísahu, a malý "
      "drak, jenž se ztratil své matce. Každý z nich nese tajemství, které může údolí zachránit "
      "i zničit.\n\n"
      "Když se ukáže, že mlhu nerozhání nepřítel, ale sami Strážci, musí se Ela rozhodnout, "
      "komu uvěří a co je ochotna obětovat pro domov, který nikdy neopustila.");
  put(r.Jazyk, "Česky, anglicky");
  r.Original = 1;
}

// The book has no Poznamka and no Homepage, so those stay as addRecord left them, and its Original
// value differs from the other two samples.
void fillBook(TNMediaItem& r) {
  put(r.Nazev, "Poslední signál z Tau Ceti");
  put(r.PuvodniNazev, "The Last Signal from Tau Ceti");
  put(r.Interpret, "Halloway, Martin");
  r.DatumVydani.year = 2004;
  put(r.Popis,
      "Radioteleskop na odvrácené straně Měsíce zachytí po dvaceti letech ticha poslední zprávu "
      "kolonizační lodi Perseverance. Astronomka Judith Careyová zjistí, že signál nepřichází "
      "z místa, kde by loď měla být, ale z oběžné dráhy Země – a že byl odeslán teprve za "
      "jedenáct let. Napínavý román o čase, odpovědnosti a ceně za to, co lidstvo nechalo "
      "za sebou.");
  put(r.Jazyk, "Česky");
  put(r.ZemePuvodu, "USA");
  put(r.EAN, "978807203451");
  r.Original = 2;
}

}  // namespace

// Appends the samples in table order, album, film, then book, each through addRecord, so they take
// consecutive identifiers from the catalogue's counter. On failure, records already appended stay
// in the catalogue.
bool TNMediaList::addSampleRecords() {
  const struct {
    std::int32_t kind;
    void (*fill)(TNMediaItem&);
  } samples[] = {
      {TNMediaItem::kAudio, fillAlbum},
      {TNMediaItem::kVideo, fillFilm},
      {TNMediaItem::kKniha, fillBook},
  };
  try {
    for (const auto& sample : samples) {
      // -1 comes from addRecord when memory runs out or the counter has no identifier left. The
      // kinds in the table are the ones it accepts.
      const std::int32_t position = addRecord(sample.kind);
      if (position < 0) {
        return false;
      }
      // The position was just returned by addRecord, so record() is inside the catalogue here.
      sample.fill(record(position));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace velmora
