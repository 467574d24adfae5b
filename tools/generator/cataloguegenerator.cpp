/*
 * Fills a media catalogue and its loan list with random but plausible records, for a given count,
 * seed and clock. generateCatalogue resets both lists and hands over to a single-use Generator.
 * Its run first gathers keyword ids and, if asked, a shared pool of encoded cover pictures. It
 * then adds records, giving addRecord the values 1, 2, 3 in turn, and fills each one. All text is
 * built from the word tables in UTF-8 and converted to code page 1250 before it is stored. Every
 * draw comes from one engine seeded from the options, so the order of draws decides the result,
 * and running out of memory at any depth ends the run with false.
 */
#include "generator/cataloguegenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/clock.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "generator/jpegencoder.h"
#include "protocol/cp1250.h"

namespace velmora::generator {
namespace {

using namespace std::string_view_literals;

// Word stock, in UTF-8 here and code page 1250 in the records.

struct Adjective {
  std::string_view masculine, feminine, neuter;
};

// Three forms per adjective. Adjectives ending in í have one form for every gender, so their three
// entries repeat.
constexpr std::array kAdjectives = {
    Adjective{"modrý", "modrá", "modré"},          Adjective{"tichý", "tichá", "tiché"},
    Adjective{"poslední", "poslední", "poslední"}, Adjective{"zelený", "zelená", "zelené"},
    Adjective{"dlouhý", "dlouhá", "dlouhé"},       Adjective{"starý", "stará", "staré"},
    Adjective{"noční", "noční", "noční"},          Adjective{"zimní", "zimní", "zimní"},
    Adjective{"ztracený", "ztracená", "ztracené"}, Adjective{"zlatý", "zlatá", "zlaté"},
    Adjective{"černý", "černá", "černé"},          Adjective{"malý", "malá", "malé"},
    Adjective{"velký", "velká", "velké"},          Adjective{"jarní", "jarní", "jarní"},
    Adjective{"divoký", "divoká", "divoké"},       Adjective{"první", "první", "první"},
    Adjective{"tajný", "tajná", "tajné"},          Adjective{"studený", "studená", "studené"},
    Adjective{"horký", "horká", "horké"},          Adjective{"bílý", "bílá", "bílé"},
    Adjective{"šedivý", "šedivá", "šedivé"},       Adjective{"veselý", "veselá", "veselé"},
    Adjective{"daleký", "daleká", "daleké"},       Adjective{"úplný", "úplná", "úplné"},
};

enum class Gender { Masculine, Feminine, Neuter };

struct Noun {
  std::string_view word;
  Gender gender;
};

// The gender of each noun chooses the adjective form in adjectiveAndNoun. The title shape that
// ends in a Roman number uses the noun alone.
constexpr std::array kNouns = {
    Noun{"les", Gender::Masculine},      Noun{"vítr", Gender::Masculine},
    Noun{"sen", Gender::Masculine},      Noun{"příběh", Gender::Masculine},
    Noun{"návrat", Gender::Masculine},   Noun{"ostrov", Gender::Masculine},
    Noun{"kámen", Gender::Masculine},    Noun{"most", Gender::Masculine},
    Noun{"podzim", Gender::Masculine},   Noun{"déšť", Gender::Masculine},
    Noun{"oheň", Gender::Masculine},     Noun{"hlas", Gender::Masculine},
    Noun{"dům", Gender::Masculine},      Noun{"večer", Gender::Masculine},
    Noun{"přístav", Gender::Masculine},  Noun{"čas", Gender::Masculine},
    Noun{"svět", Gender::Masculine},     Noun{"řeka", Gender::Feminine},
    Noun{"noc", Gender::Feminine},       Noun{"cesta", Gender::Feminine},
    Noun{"píseň", Gender::Feminine},     Noun{"krajina", Gender::Feminine},
    Noun{"zahrada", Gender::Feminine},   Noun{"hvězda", Gender::Feminine},
    Noun{"zima", Gender::Feminine},      Noun{"bouře", Gender::Feminine},
    Noun{"vzpomínka", Gender::Feminine}, Noun{"země", Gender::Feminine},
    Noun{"duše", Gender::Feminine},      Noun{"stopa", Gender::Feminine},
    Noun{"světlo", Gender::Neuter},      Noun{"město", Gender::Neuter},
    Noun{"údolí", Gender::Neuter},       Noun{"nebe", Gender::Neuter},
    Noun{"moře", Gender::Neuter},        Noun{"jezero", Gender::Neuter},
    Noun{"ticho", Gender::Neuter},       Noun{"léto", Gender::Neuter},
    Noun{"ráno", Gender::Neuter},        Noun{"srdce", Gender::Neuter},
    Noun{"pole", Gender::Neuter},        Noun{"zrcadlo", Gender::Neuter},
};

// person draws a first name from the list of its gender. fillFilm reuses these lists for role
// names matching the actor's gender.
constexpr std::array kMaleFirstNames = {
    "Jan"sv,    "Petr"sv,  "Josef"sv,    "Pavel"sv, "Martin"sv, "Tomáš"sv,   "Jaroslav"sv,
    "Jiří"sv,   "Karel"sv, "Miroslav"sv, "Lukáš"sv, "Ondřej"sv, "Vojtěch"sv, "Zdeněk"sv,
    "Václav"sv, "Radek"sv, "Michal"sv,   "Jakub"sv, "Filip"sv,  "Marek"sv,
};

constexpr std::array kFemaleFirstNames = {
    "Jana"sv,    "Marie"sv,  "Eva"sv,      "Hana"sv,    "Anna"sv,     "Lenka"sv,     "Kateřina"sv,
    "Lucie"sv,   "Věra"sv,   "Alena"sv,    "Petra"sv,   "Veronika"sv, "Jaroslava"sv, "Tereza"sv,
    "Martina"sv, "Zuzana"sv, "Michaela"sv, "Markéta"sv, "Barbora"sv,  "Klára"sv,
};

// Both forms of one surname, so that a person's surname agrees with the gender of the first name.
struct Surname {
  std::string_view male, female;
};

constexpr std::array kSurnames = {
    Surname{"Novák", "Nováková"},       Surname{"Svoboda", "Svobodová"},
    Surname{"Novotný", "Novotná"},      Surname{"Dvořák", "Dvořáková"},
    Surname{"Černý", "Černá"},          Surname{"Procházka", "Procházková"},
    Surname{"Kučera", "Kučerová"},      Surname{"Veselý", "Veselá"},
    Surname{"Horák", "Horáková"},       Surname{"Němec", "Němcová"},
    Surname{"Pokorný", "Pokorná"},      Surname{"Pospíšil", "Pospíšilová"},
    Surname{"Hájek", "Hájková"},        Surname{"Jelínek", "Jelínková"},
    Surname{"Král", "Králová"},         Surname{"Růžička", "Růžičková"},
    Surname{"Beneš", "Benešová"},       Surname{"Fiala", "Fialová"},
    Surname{"Sedláček", "Sedláčková"},  Surname{"Doležal", "Doležalová"},
    Surname{"Zeman", "Zemanová"},       Surname{"Kolář", "Kolářová"},
    Surname{"Navrátil", "Navrátilová"}, Surname{"Čermák", "Čermáková"},
    Surname{"Šťastný", "Šťastná"},      Surname{"Urban", "Urbanová"},
};

constexpr std::array kMusicPublishers = {"Tónový dům"sv, "Vltava Records"sv,    "Hudební dílna"sv,
                                         "Zvukovod"sv,   "Pražská nahrávací"sv, "Brněnský tón"sv};
constexpr std::array kFilmDistributors = {"Filmová brána"sv, "Kinoklub"sv, "Obrazovka"sv,
                                          "Světlo a stín"sv, "Filmový sklad"sv};
constexpr std::array kBookPublishers = {
    "Nakladatelství Lípa"sv, "Knižní klub Orel"sv, "Horizont"sv,
    "Modrá kniha"sv,         "Dílna slov"sv,       "Nakladatelství Pod Hradem"sv};
// Repeated entries weight the uniform pick: Česky comes up in three draws out of seven.
constexpr std::array kLanguages = {"Česky"sv,     "Česky"sv,   "Česky"sv,          "Anglicky"sv,
                                   "Slovensky"sv, "Německy"sv, "Česky, anglicky"sv};
// ČR fills three of the nine slots, so about a third of records get it.
constexpr std::array kCountries = {"ČR"sv,      "ČR"sv,      "ČR"sv,
                                   "SR"sv,      "USA"sv,     "Velká Británie"sv,
                                   "Německo"sv, "Francie"sv, "Polsko"sv};
constexpr std::array kPlaces = {"Obývák – police 1"sv, "Obývák – police 2"sv, "Pracovna"sv,
                                "Ložnice – skříň"sv,   "Krabice ve sklepě"sv, "Chata"sv};
constexpr std::array kNotes = {
    "Dárek k narozeninám."sv, "Koupeno v antikvariátu."sv,   "Obal mírně poškozený."sv,
    "Podepsáno autorem."sv,   "Půjčovat jen opatrně."sv,     "Limitovaná edice."sv,
    "Sběratelský kus."sv,     "Druhý výtisk je na chatě."sv, "Výhra ze soutěže."sv,
};
constexpr std::array kSentences = {
    "Příběh se odehrává v malém městě na jihu Čech."sv,
    "Hlavní hrdina se po letech vrací domů a nic není jako dřív."sv,
    "Nečekané setkání změní život celé rodiny."sv,
    "Vypráví o přátelství, odvaze a ceně za pravdu."sv,
    "Napětí roste s každou další kapitolou."sv,
    "Humor střídá smutek a konec nikoho nenechá klidným."sv,
    "Kritika jej ocenila jako jedno z nejlepších děl své doby."sv,
    "Krajina je tu stejně důležitá jako lidé, kteří v ní žijí."sv,
    "Tajemství starého domu čeká na toho, kdo se nebojí."sv,
    "Léto u jezera, na které se nezapomíná."sv,
};
constexpr std::array kKeywords = {
    "klasika"sv,  "dárek"sv,     "sbírka"sv, "vinyl"sv,     "podpis autora"sv,
    "rodina"sv,   "děti"sv,      "Vánoce"sv, "cestování"sv, "historie"sv,
    "oblíbené"sv, "k prodeji"sv, "rarita"sv, "dovoz"sv,     "půjčovat"sv,
};
constexpr std::array kStreets = {"Husova"sv,     "Palackého"sv, "Nádražní"sv,  "Školní"sv,
                                 "Na Výsluní"sv, "Lipová"sv,    "Komenského"sv};
struct Town {
  std::string_view name, postCode, district, region;
};
// One town supplies the post code, district and region together, so a borrower's address stays
// consistent.
constexpr std::array kTowns = {
    Town{"Praha", "110 00", "Praha", "Hlavní město Praha"},
    Town{"Brno", "602 00", "Brno-město", "Jihomoravský"},
    Town{"Třeboň", "379 01", "Jindřichův Hradec", "Jihočeský"},
    Town{"Olomouc", "779 00", "Olomouc", "Olomoucký"},
    Town{"Plzeň", "301 00", "Plzeň-město", "Plzeňský"},
    Town{"Liberec", "460 01", "Liberec", "Liberecký"},
};

// title indexes this table with number(0, 3), so that bound has to follow the number of entries.
constexpr std::string_view kRomanNumbers[] = {"II", "III", "IV", "V"};

// How many different cover pictures are shared out; encoding one for every record of a large
// catalogue would take minutes.
constexpr int kCoverPictures = 256;

// Single-use: run draws from random_ in a fixed order. The options are held by reference, so they
// must outlive the object.
class Generator {
 public:
  Generator(const GeneratorOptions& options, const Clock& clock, TNMediaList& list,
            TNMediaPujcky& loans)
      : options_(options), now_(clock.now()), random_(options.seed), list_(list), loans_(loans) {}

  // Returns false on a negative count, when addRecord gives a negative position, or on bad_alloc
  // from any step. In those cases the records added so far stay in the list and modified is left
  // as it was. Indexes 0, 1, 2, 3 ask addRecord for 1, 2, 3, 1.
  bool run() {
    if (options_.records < 0) {
      return false;
    }
    try {
      prepareKeywords();
      if (options_.covers) {
        makeCoverPictures();
      }
      for (std::int32_t i = 0; i < options_.records; ++i) {
        const std::int32_t position = list_.addRecord(1 + i % 3);
        if (position < 0) {
          return false;
        }
        fillRecord(list_.record(position), i);
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    list_.modified = true;
    return true;
  }

 private:
  // Random choices.

  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Compares number(1, 100) with percent: chance(0) is never true, chance(100) is always true, and
  // chance(30) is true in 30 of 100 draws on average.
  bool chance(int percent) { return number(1, 100) <= percent; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    // Draws one index in 0..N-1. Every table passed here has at least one entry, which this bound
    // needs.
    return items[static_cast<std::size_t>(number(0, static_cast<int>(N) - 1))];
  }

  // Texts.

  static std::string capitalised(std::string text) {
    // Works on code page 1250 bytes, so callers convert first, as title does with cp. Bytes a–z
    // and 0xE0–0xFE drop by 0x20, the three bytes named below drop by 0x10, and any other first
    // byte, a capital included, stays as it is.
    if (!text.empty()) {
      auto c = static_cast<std::uint8_t>(text[0]);
      if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE)) {
        c = static_cast<std::uint8_t>(c - 0x20);
      } else if (c == 0x9A || c == 0x9D || c == 0x9E) {  // š ť ž
        c = static_cast<std::uint8_t>(c - 0x10);
      }
      text[0] = static_cast<char>(c);
    }
    return text;
  }

  // A new item at the end of a sub-list; running out of memory ends the generation.
  template <typename List>
  static auto& appended(List& list) {
    // add() gives the new item's position or a negative value. Turning a negative value into
    // bad_alloc lets the single catch in run end the whole generation from any depth.
    const int position = list.add();
    if (position < 0) {
      throw std::bad_alloc();
    }
    return list[position];
  }

  // Discards the result of assign; the text must already be in code page 1250.
  static void put(TNString& field, std::string_view cp1250Text) {
    static_cast<void>(field.assign(cp1250Text));
  }

  static std::string cp(std::string_view utf8) { return cp1250::fromUtf8(utf8).bytes; }

  std::string adjectiveAndNoun() {
    const Adjective& adjective = pick(kAdjectives);
    const Noun& noun = pick(kNouns);
    // Picks the adjective form that agrees with the noun: tichý with řeka gives "tichá řeka".
    const std::string_view form = noun.gender == Gender::Masculine  ? adjective.masculine
                                  : noun.gender == Gender::Feminine ? adjective.feminine
                                                                    : adjective.neuter;
    return std::string(form) + " " + std::string(noun.word);
  }

  // A title in code page 1250: "Modrá řeka", "Tichý les a zlatá hvězda", "Návrat III".
  std::string title() {
    std::string text;
    // Shapes 1–6 (60 %) give one pair, 7–9 (30 %) give two pairs joined by " a ", and 10 (10 %)
    // gives a noun with a Roman number.
    const int shape = number(1, 10);
    if (shape <= 6) {
      text = adjectiveAndNoun();
    } else if (shape <= 9) {
      text = adjectiveAndNoun() + " a " + adjectiveAndNoun();
    } else {
      text = std::string(pick(kNouns).word) + " " +
             std::string(kRomanNumbers[static_cast<std::size_t>(number(0, 3))]);
    }
    // Capitalised only after conversion, since capitalised understands code page 1250 bytes alone.
    return capitalised(cp(text));
  }

  struct Person {
    std::string first, last;
    bool female = false;
  };

  Person person() {
    const Surname& surname = pick(kSurnames);
    // Half the people are men; the surname form follows the gender of the first name.
    if (chance(50)) {
      return {cp(pick(kMaleFirstNames)), cp(surname.male), false};
    }
    return {cp(pick(kFemaleFirstNames)), cp(surname.female), true};
  }

  std::string fullName() {
    const Person p = person();
    return p.first + " " + p.last;
  }

  // Joins count sentences with single spaces; a sentence may repeat.
  std::string sentences(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) {
        text += ' ';
      }
      text += cp(pick(kSentences));
    }
    return text;
  }

  TNDatumCas date(int firstYear, int lastYear) {
    TNDatumCas d;
    d.year = static_cast<std::uint16_t>(number(firstYear, lastYear));
    d.month = static_cast<std::uint16_t>(number(1, 12));
    // Days stop at 28, so every month, February included, gives a valid date.
    d.day = static_cast<std::uint16_t>(number(1, 28));
    return d;
  }

  TNDatumCas moment(int firstYear, int lastYear) {
    TNDatumCas d = date(firstYear, lastYear);
    // Times of day run only from 7 to 22 hours.
    d.hour = static_cast<std::uint16_t>(number(7, 22));
    d.minute = static_cast<std::uint16_t>(number(0, 59));
    d.second = static_cast<std::uint16_t>(number(0, 59));
    return d;
  }

  std::string digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += static_cast<char>('0' + number(0, 9));
    }
    return text;
  }

  // An ISBN-13 of a Czech publisher with its check digit.
  std::string isbn() {
    // The 12-digit body starts with 97880. Its digits are weighted 1, 3, 1, 3 and so on, and the
    // check digit brings the sum up to a multiple of ten. For body 978800000000 the sum is
    // 9+21+8+24 = 62, the check is (10 − 2) % 10 = 8, and the result is 978-80-0000-000-8. The
    // outer % 10 turns a sum already ending in 0 into a check of 0.
    const std::string body = "97880" + digits(7);
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
      sum += (body[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    const char check = static_cast<char>('0' + (10 - sum % 10) % 10);
    return body.substr(0, 3) + "-" + body.substr(3, 2) + "-" + body.substr(5, 4) + "-" +
           body.substr(9, 3) + "-" + check;
  }

  // Lookup entries.

  void prepareKeywords() {
    for (const std::string_view word : kKeywords) {
      // Keeps the id of each keyword whose findByName position is not negative; any other word is
      // skipped, so keywordIds_ may hold fewer than all fifteen or none.
      const std::int32_t position = list_.lookups.keyWords.findByName(cp(word), true);
      if (position >= 0) {
        keywordIds_.push_back(list_.lookups.keyWords.idAt(position));
      }
    }
  }

  // Draws between fewest and most positions with repeats allowed and drops repeated ids, so the
  // result can be shorter than the draw. An empty lookup gives an empty list without drawing.
  std::vector<std::int32_t> someIds(const TNLookupList& lookup, int fewest, int most) {
    std::vector<std::int32_t> ids;
    if (lookup.count() == 0) {
      return ids;
    }
    const int wanted = number(fewest, most);
    for (int i = 0; i < wanted; ++i) {
      const std::int32_t id = lookup.idAt(number(0, lookup.count() - 1));
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
      }
    }
    return ids;
  }

  // Records.

  void fillRecord(TNMediaItem& r, std::int32_t index) {
    static constexpr std::array kCodePrefix = {"?"sv, "CD"sv, "DVD"sv, "K"sv};
    // The record's Typ indexes the prefix, and the number gets six digits with leading zeros. For
    // index 41, 1000042 is cut to 000042, so a Typ of 1 makes CD-000042.
    put(r.Kod, std::string(kCodePrefix[static_cast<std::size_t>(r.Typ)]) + "-" +
                   std::to_string(1000000 + index + 1).substr(1));
    put(r.Nazev, title());
    // Both dates are drawn up to the clock's year, and Zmeneno starts equal to Vytvoreno.
    r.Vytvoreno = moment(2005, now_.year);
    r.Zmeneno = r.Vytvoreno;
    r.DatumPorizeni = date(1995, now_.year);
    r.DatumVydani = date(1950, now_.year);
    // 30 % of release dates become 1 January of their year.
    if (chance(30)) {
      r.DatumVydani.day = 1;
      r.DatumVydani.month = 1;  // only the year is known
    }
    // Either 0 (15 %) or a value ending in 99: a draw of 150 gives 14999, and the range runs from
    // 9899 to 65499.
    r.PorizovaciCena = chance(15) ? 0 : number(99, 655) * 100 - 1;
    // Steps of ten from 0 to 100.
    r.Hodnoceni = number(0, 10) * 10;
    r.Original = number(1, 2);
    r.MamShlednuto = chance(60) ? 1 : 0;
    r.NaSeznamuPrani = chance(4) ? 1 : 0;
    r.Smazano = chance(2) ? 1 : 0;
    put(r.Jazyk, cp(pick(kLanguages)));
    put(r.ZemePuvodu, cp(pick(kCountries)));
    put(r.Umisteni, cp(pick(kPlaces)));
    if (chance(40)) {
      put(r.Poznamka, cp(pick(kNotes)));
    }
    put(r.EAN, "859" + digits(10));
    r.Kategorie = someIds(list_.lookups.kategorie, 1, 3);
    // Up to three draws from the kept keyword ids, with repeats dropped.
    if (!keywordIds_.empty()) {
      const int wanted = number(0, 3);
      for (int i = 0; i < wanted; ++i) {
        const std::int32_t id = keywordIds_[static_cast<std::size_t>(
            number(0, static_cast<int>(keywordIds_.size()) - 1))];
        if (std::find(r.Keywords.begin(), r.Keywords.end(), id) == r.Keywords.end()) {
          r.Keywords.push_back(id);
        }
      }
    }
    // At most one branch fills kind-specific data, depending on which part the record has.
    if (TNMediaAudio* audio = r.audio()) {
      fillAlbum(r, *audio);
    } else if (TNMediaVideo* video = r.video()) {
      fillFilm(r, *video);
    } else if (TNMediaKniha* book = r.kniha()) {
      fillBook(r, *book);
    }
    // Records share pictures round robin: with 256 pictures, index 300 gets picture 44. The
    // picture bytes go into Nahled as they are.
    if (options_.covers && !covers_.empty()) {
      TNMediaObal& cover = appended(r.Obaly);
      const auto& picture = covers_[static_cast<std::size_t>(index) % covers_.size()];
      put(cover.Nahled,
          std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()));
      put(cover.Nazev, cp("Přední strana"));
    }
    // Only records that are neither Smazano nor on the wish list can be lent, and only 5 % of them
    // are. 60 % of those loans are recorded as returned.
    if (!r.Smazano && !r.NaSeznamuPrani && chance(5)) {
      lend(r, chance(60));
    }
  }

  void fillAlbum(TNMediaItem& r, TNMediaAudio& audio) {
    // Half the artists are people; the rest get a capitalised adjective and noun.
    const std::string artist = chance(50) ? fullName() : capitalised(cp(adjectiveAndNoun()));
    put(r.Interpret, artist);
    put(audio.Vydavatel, cp(pick(kMusicPublishers)));
    if (chance(20)) {
      put(r.Homepage, "http://www.example.cz/kapely/" + std::to_string(number(1, 9999)));
    }
    // An album has one disc in 85 % of cases, otherwise two; each disc has 8 to 14 tracks.
    const int media = chance(85) ? 1 : 2;
    std::string trackList;
    for (int m = 0; m < media; ++m) {
      TNMediaAudioMedium& medium = appended(audio.Media);
      medium.Typ = chance(80) ? 1 : 12;  // CD or a gramophone record
      put(medium.Oznaceni, cp("Disk ") + std::to_string(m + 1));
      const int tracks = number(8, 14);
      for (int t = 0; t < tracks; ++t) {
        TNMediaAudioStopa& track = appended(medium.Stopy);
        track.Cislo = t + 1;
        put(track.Nazev, title());
        track.DelkaMinuty = number(2, 6);
        track.DelkaSekundy = number(0, 59);
        if (chance(20)) {
          put(track.Hudba, fullName());
        }
        if (!trackList.empty()) {
          trackList += '\n';
        }
        // Track titles are already in code page 1250, so the newline-separated list goes into
        // Popis without conversion.
        trackList += track.Nazev.str();
      }
    }
    put(r.Popis, trackList);
  }

  void fillFilm(TNMediaItem& r, TNMediaVideo& video) {
    put(r.Interpret, fullName());  // the director
    put(video.Distributor, cp(pick(kFilmDistributors)));
    put(video.Scenar, fullName());
    put(video.Kamera, fullName());
    put(video.Hudba, fullName());
    put(r.Popis, sentences(number(2, 4)));
    if (chance(30)) {
      put(r.PuvodniNazev, title());
    }
    video.Delka = number(75, 170);
    video.NormaObrazu = 1;
    video.FormatObrazu = number(1, 2);
    video.KvalitaObrazu = number(1, 4);
    video.Barevny = chance(90) ? 1 : 0;
    video.ObsahujeMenu = 1;
    video.Regiony = someIds(list_.lookups.regiony, 1, 2);
    video.Zvuky = someIds(list_.lookups.zvuky, 1, 3);
    video.Titulky = someIds(list_.lookups.titulky, 0, 2);
    // The first two of the 4 to 10 cast members get HlavniRole, and each role name is a first name
    // of the actor's gender.
    const int cast = number(4, 10);
    for (int c = 0; c < cast; ++c) {
      TNMediaVideoPostava& role = appended(video.Postavy);
      const Person actor = person();
      put(role.Herec, actor.first + " " + actor.last);
      put(role.Postava, cp(pick(actor.female ? kFemaleFirstNames : kMaleFirstNames)));
      role.HlavniRole = c < 2 ? 1 : 0;
      role.Typ = number(1, 6);
    }
    // One medium with one track that copies Nazev, Delka and FormatObrazu, so this has to come
    // after those are set.
    TNMediaVideoMedium& medium = appended(video.Media);
    medium.Typ = chance(70) ? 4 : 6;  // DVD or Blu-ray
    put(medium.Oznaceni, cp("Disk 1"));
    TNMediaVideoStopa& track = appended(medium.Stopy);
    track.Typ = 8;
    track.Nazev = r.Nazev;
    track.Delka = video.Delka;
    track.FormatObrazu = video.FormatObrazu;
  }

  void fillBook(TNMediaItem& r, TNMediaKniha& book) {
    const Person author = person();
    // Stored as surname, comma, first name.
    put(r.Interpret, author.last + ", " + author.first);
    put(r.Popis, sentences(number(1, 3)));
    put(book.Nakladatelstvi, cp(pick(kBookPublishers)));
    put(book.ISBN, isbn());
    book.TypKnihy = number(1, 16);
    book.CisloVydani = number(1, 5);
    book.Desky = number(1, 2);
    book.Vazba = number(1, 4);
    book.Papir = number(1, 3);
    book.StavKnihy = number(1, 4);
    if (chance(20)) {
      put(book.JmenoPrekladatele, fullName());
    }
    // Chapters follow on, each starting where the last one ended. With a start page of 7 and
    // chapters of 10 and 20 pages, they start at 7 and 17, page ends at 37, and PocetStran comes
    // out between 37 and 43.
    const int chapters = number(5, 20);
    int page = number(5, 11);
    for (int c = 0; c < chapters; ++c) {
      TNMediaKnihaKapitola& chapter = appended(book.Kapitoly);
      chapter.Cislo = c + 1;
      put(chapter.Nazev, title());
      chapter.OdStranky = page;
      chapter.PocetStran = number(8, 40);
      page += chapter.PocetStran;
    }
    book.PocetStran = page + number(0, 6);
  }

  // Lends the record now, or records a loan that came back when returned is set.
  void lend(TNMediaItem& r, bool returned) {
    // If no loan can be added, the record just stays unlent; run does not treat this as a failure.
    const std::int32_t position = loans_.add();
    if (position < 0) {
      return;
    }
    TNMediaPujcka& loan = loans_.loan(position);
    loan.Typ = r.Typ;
    loan.Kod = r.Kod;
    loan.Nazev = r.Nazev;
    loan.PuvodniNazev = r.PuvodniNazev;
    loan.Interpret = r.Interpret;
    loan.DatumVydani = r.DatumVydani;
    // The loan date falls within the last three years, but never before 2005.
    loan.PujcenoDne = date(std::max(2005, now_.year - 3), now_.year);
    // Due one month later, with December rolling into January of the next year: a loan on
    // 2023-12-15 is due on 2024-01-15. The day is at most 28, so the due date is valid.
    loan.MaVratitDne = loan.PujcenoDne;
    if (++loan.MaVratitDne.month > 12) {
      loan.MaVratitDne.month = 1;
      ++loan.MaVratitDne.year;
    }
    // 30 % of loans carry a fee of 1000 to 10000 in steps of 1000, paid either in full or not at
    // all.
    if (chance(30)) {
      loan.Pujcovne = number(1, 10) * 1000;
      loan.Splaceno = chance(50) ? loan.Pujcovne : 0;
    }
    const Person borrower = person();
    const Town& town = pick(kTowns);
    put(loan.CeleJmeno, borrower.first + " " + borrower.last);
    put(loan.Ulice, cp(pick(kStreets)) + " " + std::to_string(number(1, 120)));
    put(loan.PSC, cp(town.postCode));
    put(loan.Obec, cp(town.name));
    put(loan.Okres, cp(town.district));
    put(loan.Kraj, cp(town.region));
    put(loan.Stat, cp("Česká republika"));
    put(loan.Telefon, "+420 " + digits(3) + " " + digits(3) + " " + digits(3));
    // A returned loan is closed on its due date and leaves the record unlent.
    if (returned) {
      loan.Vraceno = 1;
      loan.VracenoDne = loan.MaVratitDne;
      return;
    }
    // An open loan marks the record as lent and links it to the loan's ID.
    r.Pujceno = 1;
    r.IDPujcky = loan.ID;
    r.Pujcovne = loan.Pujcovne;
  }

  // Covers: a soft gradient between two colours with a band and a disc, like a plain sleeve.

  void makeCoverPictures() {
    // Pictures whose encoding comes back empty are dropped, so covers_ can hold fewer than
    // kCoverPictures. If it ends up empty, fillRecord adds no covers.
    covers_.reserve(kCoverPictures);
    for (int i = 0; i < kCoverPictures; ++i) {
      // Kinds cycle 1, 2, 3 in the same order as in run, giving 135×135, 96×135 and 90×135.
      const int kind = 1 + i % 3;
      // Albums are square; film sleeves and books are portrait.
      const int width = kind == 1 ? 135 : (kind == 2 ? 96 : 90);
      auto jpeg = encodeJpeg(coverPicture(width, 135), 80);
      if (!jpeg.empty()) {
        covers_.push_back(std::move(jpeg));
      }
    }
  }

  RgbImage coverPicture(int width, int height) {
    const std::array<int, 3> top = {number(0, 255), number(0, 255), number(0, 255)};
    const std::array<int, 3> bottom = {number(0, 255), number(0, 255), number(0, 255)};
    const std::array<int, 3> accent = {number(0, 255), number(0, 255), number(0, 255)};
    // The 16-row band starts between half the height and 30 rows above the bottom, so it always
    // ends inside the picture. The disc's radius runs from 10 to a third of the width.
    const int bandTop = number(height / 2, height - 30);
    const int discX = number(width / 4, width * 3 / 4);
    const int discY = number(height / 5, height / 2);
    const int discRadius = number(10, width / 3);
    RgbImage image;
    image.width = width;
    image.height = height;
    // Three bytes per pixel, rows top to bottom, written in that order through at.
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool band = y >= bandTop && y < bandTop + 16;
        const bool disc = std::hypot(x - discX, y - discY) < discRadius;
        for (std::size_t c = 0; c < 3; ++c) {
          // A vertical blend: y = 0 gives the top colour, and the weight moves linearly towards
          // bottom. With top 200, bottom 0, height 135 and y 67, shade is 200 × 68 / 135 = 100.
          const int shade = (top[c] * (height - y) + bottom[c] * y) / height;
          // The band inverts the shade and wins over the disc; inside the disc the accent is
          // averaged with the shade.
          const int value = band ? 255 - shade : disc ? (accent[c] + shade) / 2 : shade;
          image.pixels[at++] = static_cast<std::uint8_t>(value);
        }
      }
    }
    return image;
  }

  const GeneratorOptions& options_;
  // Read once, so every date in the run is bounded by the same year.
  CivilDateTime now_;
  // Seeded from options.seed, so the same seed and clock give the same catalogue on the same
  // standard library.
  std::mt19937 random_;
  TNMediaList& list_;
  TNMediaPujcky& loans_;
  std::vector<std::int32_t> keywordIds_;
  // Encoded pictures shared out among the records by index.
  std::vector<std::vector<std::uint8_t>> covers_;
};

}  // namespace

bool generateCatalogue(const GeneratorOptions& options, const Clock& clock, TNMediaList& list,
                       TNMediaPujcky& loans) {
  // Both lists are emptied before generating, so after a failure in run they hold only what was
  // added up to that point.
  if (options.records < 0 || !list.reset(clock) || !loans.clear()) {
    return false;
  }
  return Generator(options, clock, list, loans).run();
}

}  // namespace velmora::generator
