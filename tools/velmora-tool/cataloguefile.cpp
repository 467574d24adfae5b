// The catalogue file (dtb): dump, resave and check.

#include <sodium.h>

#include <cstdio>
#include <string>

#include "core/app/installfiles.h"
#include "core/base/binaryreader.h"
#include "core/base/clock.h"
#include "core/base/fileheader.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "filekind.h"
#include "generator/cataloguegenerator.h"
#include "jsonwriter.h"
#include "protocol/cp1250.h"

namespace velmora::tool {
namespace {

// Encodes bytes as standard base64 with padding (libsodium's original variant) for the JSON dump.
// Empty input and a failing sodium_init both give an empty string, so the dump cannot tell them
// apart.
std::string base64(std::string_view bytes) {
  if (bytes.empty() || sodium_init() < 0) {
    return {};
  }
  // sodium_base64_encoded_len also counts the closing NUL, so three bytes give a buffer of 5: four
  // characters and the terminator that is cut off below.
  std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminator
  return text;
}

// Field writers: the key, then the value in the form the dump uses.
struct Fields {
  // The only state is the writer. A Fields made from json.beginObject() holds the writer that call
  // returns, and the same Fields goes on writing into nested objects opened on that writer later.
  JsonWriter& json;

  // Texts pass their stored bytes to text1250. Dates become text through isoDate and moments
  // through isoMoment, and each field below picks one of the two.
  void text(const char* key, const TNString& value) { json.key(key).text1250(value.view()); }
  void number(const char* key, std::int64_t value) { json.key(key).value(value); }
  void date(const char* key, const TNDatumCas& value) { json.key(key).value(isoDate(value)); }
  void moment(const char* key, const TNDatumCas& value) { json.key(key).value(isoMoment(value)); }
  // An id list becomes a JSON array in stored order; an empty list gives an empty array.
  void ids(const char* key, const std::vector<std::int32_t>& values) {
    json.key(key).beginArray();
    for (const auto id : values) {
      json.value(id);
    }
    json.endArray();
  }
};

// One loan as one JSON object whose keys are named as the loan's fields; every date of a loan is
// written with isoMoment.
void writeLoan(JsonWriter& json, const TNMediaPujcka& p) {
  Fields f{json.beginObject()};
  f.number("ID", p.ID);
  f.number("Typ", p.Typ);
  f.text("Kod", p.Kod);
  f.text("Nazev", p.Nazev);
  f.text("PuvodniNazev", p.PuvodniNazev);
  f.text("Interpret", p.Interpret);
  f.moment("DatumVydani", p.DatumVydani);
  f.moment("PujcenoDne", p.PujcenoDne);
  f.moment("MaVratitDne", p.MaVratitDne);
  f.number("Vraceno", p.Vraceno);
  f.moment("VracenoDne", p.VracenoDne);
  f.number("Pujcovne", p.Pujcovne);
  f.number("Splaceno", p.Splaceno);
  f.text("CeleJmeno", p.CeleJmeno);
  f.text("Ulice", p.Ulice);
  f.text("PSC", p.PSC);
  f.text("Obec", p.Obec);
  f.text("Okres", p.Okres);
  f.text("Kraj", p.Kraj);
  f.text("Stat", p.Stat);
  f.text("PevnaLinka", p.PevnaLinka);
  f.text("CisloPrukazu", p.CisloPrukazu);
  f.text("Telefon", p.Telefon);
  f.text("Email", p.Email);
  f.text("Poznamka", p.Poznamka);
  json.endObject();
}

// A lookup list as an object under key, holding its nextId and an items array of id and name pairs
// in the order entries() gives them. A list with no entries still writes nextId and an empty items
// array.
void writeLookup(JsonWriter& json, const char* key, const TNLookupList& list) {
  json.key(key).beginObject().key("nextId").value(list.nextId()).key("items").beginArray();
  for (const auto& entry : list.entries()) {
    json.beginObject().key("id").value(entry.id).key("name").text1250(entry.name.view());
    json.endObject();
  }
  json.endArray().endObject();
}

// The audio part under the key Audio: first the publisher fields, then Media, where each medium is
// an object with its own Stopy array. Each nested object is opened with beginObject before the
// same Fields writes into it, because Fields only adds keys and values to whatever object is open.
void writeAudio(JsonWriter& json, const TNMediaAudio& a) {
  Fields f{json.key("Audio").beginObject()};
  f.text("Vydavatel", a.Vydavatel);
  f.text("WwwStrankyVydavatele", a.WwwStrankyVydavatele);
  f.text("OSA", a.OSA);
  f.number("OchranaProtiKopirovani", a.OchranaProtiKopirovani);
  f.text("RezervaText1", a.RezervaText1);
  f.text("RezervaText2", a.RezervaText2);
  json.key("Media").beginArray();
  for (const auto& m : a.Media) {
    json.beginObject();
    f.number("Typ", m.Typ);
    f.number("Rezerva1", m.Rezerva1);
    f.number("Rezerva2", m.Rezerva2);
    f.number("Rezerva3", m.Rezerva3);
    f.text("Oznaceni", m.Oznaceni);
    f.text("Nazev", m.Nazev);
    f.text("Obsah", m.Obsah);
    // Audio media carry RezervaText; video media below do not.
    f.text("RezervaText", m.RezervaText);
    json.key("Stopy").beginArray();
    for (const auto& s : m.Stopy) {
      json.beginObject();
      f.number("Typ", s.Typ);
      f.number("Cislo", s.Cislo);
      f.number("Rezerva", s.Rezerva);
      f.number("DelkaMinuty", s.DelkaMinuty);
      f.number("DelkaSekundy", s.DelkaSekundy);
      f.text("Nazev", s.Nazev);
      f.text("Interpret", s.Interpret);
      f.text("Text", s.Text);
      f.text("Hudba", s.Hudba);
      f.text("Popis", s.Popis);
      f.number("DatovyTok", s.DatovyTok);
      f.number("VelikostSouboru", s.VelikostSouboru);
      f.text("Komprese", s.Komprese);
      json.endObject();
    }
    // Closes the Stopy array, then the medium's object; the line after the loop closes Media and
    // then Audio.
    json.endArray().endObject();
  }
  json.endArray().endObject();
}

// The video part under the key Video, built like the audio part, with a Postavy array of cast
// entries before Media.
void writeVideo(JsonWriter& json, const TNMediaVideo& v) {
  Fields f{json.key("Video").beginObject()};
  f.text("Distributor", v.Distributor);
  f.text("WwwStrankyDistributora", v.WwwStrankyDistributora);
  f.text("Producent", v.Producent);
  f.text("Namet", v.Namet);
  f.text("Scenar", v.Scenar);
  f.text("Kamera", v.Kamera);
  f.text("Hudba", v.Hudba);
  f.text("Zvuk", v.Zvuk);
  f.text("OSA", v.OSA);
  f.text("WwwStrankyIMDB", v.WwwStrankyIMDB);
  f.number("OchranaProtiKopirovani", v.OchranaProtiKopirovani);
  f.number("Delka", v.Delka);
  f.number("Barevny", v.Barevny);
  f.number("ObsahujeMenu", v.ObsahujeMenu);
  f.number("NormaObrazu", v.NormaObrazu);
  f.number("FormatObrazu", v.FormatObrazu);
  f.number("KvalitaObrazu", v.KvalitaObrazu);
  // Regiony, Zvuky and Titulky go out as number arrays; the same three names key lookup lists that
  // writeCatalogue writes.
  f.ids("Regiony", v.Regiony);
  f.ids("Zvuky", v.Zvuky);
  f.ids("Titulky", v.Titulky);
  json.key("Postavy").beginArray();
  for (const auto& p : v.Postavy) {
    json.beginObject();
    f.number("HlavniRole", p.HlavniRole);
    f.text("Herec", p.Herec);
    f.text("Postava", p.Postava);
    f.number("Typ", p.Typ);
    json.endObject();
  }
  json.endArray();
  json.key("Media").beginArray();
  for (const auto& m : v.Media) {
    json.beginObject();
    f.number("Typ", m.Typ);
    f.number("Rezerva1", m.Rezerva1);
    f.number("Rezerva2", m.Rezerva2);
    f.number("Rezerva3", m.Rezerva3);
    f.text("Oznaceni", m.Oznaceni);
    f.text("Nazev", m.Nazev);
    f.text("Obsah", m.Obsah);
    json.key("Stopy").beginArray();
    for (const auto& s : m.Stopy) {
      json.beginObject();
      f.number("Typ", s.Typ);
      f.number("Delka", s.Delka);
      f.text("Nazev", s.Nazev);
      f.text("Popis", s.Popis);
      f.text("Komprese", s.Komprese);
      f.number("DatovyTok", s.DatovyTok);
      f.text("KompreseZvuku", s.KompreseZvuku);
      f.number("DatovyTokZvuku", s.DatovyTokZvuku);
      f.number("VelikostSouboru", s.VelikostSouboru);
      f.number("FormatObrazu", s.FormatObrazu);
      f.text("Rozliseni", s.Rozliseni);
      json.endObject();
    }
    json.endArray().endObject();
  }
  json.endArray().endObject();
}

// The book part under the key Kniha. Its two dates use isoDate rather than isoMoment, and Kapitoly
// lists the chapters with their first page and page count.
void writeKniha(JsonWriter& json, const TNMediaKniha& k) {
  Fields f{json.key("Kniha").beginObject()};
  f.number("TypKnihy", k.TypKnihy);
  f.text("WwwStrankyAutora", k.WwwStrankyAutora);
  f.text("NarodnostAutora", k.NarodnostAutora);
  f.date("DatumNarozeniAutora", k.DatumNarozeniAutora);
  f.text("MistoNarozeniAutora", k.MistoNarozeniAutora);
  f.text("UdajeOAutorovi", k.UdajeOAutorovi);
  f.text("JmenoPrekladatele", k.JmenoPrekladatele);
  f.text("JmenoIlustratora", k.JmenoIlustratora);
  f.text("Nakladatelstvi", k.Nakladatelstvi);
  f.text("WwwStrankyNakladatelstvi", k.WwwStrankyNakladatelstvi);
  f.text("ISBN", k.ISBN);
  f.number("CisloVydani", k.CisloVydani);
  f.date("DatumVydaniOriginalu", k.DatumVydaniOriginalu);
  f.text("FormatKnihy", k.FormatKnihy);
  f.number("PocetStran", k.PocetStran);
  f.number("Desky", k.Desky);
  f.number("Vazba", k.Vazba);
  f.number("Papir", k.Papir);
  f.number("PapirovaObalka", k.PapirovaObalka);
  f.number("Zalozka", k.Zalozka);
  f.number("ViceSvazkovaKniha", k.ViceSvazkovaKniha);
  f.number("PocetSvazku", k.PocetSvazku);
  f.number("ObsahujeObrazky", k.ObsahujeObrazky);
  f.number("KnihaJeBarevna", k.KnihaJeBarevna);
  f.number("StavKnihy", k.StavKnihy);
  json.key("Kapitoly").beginArray();
  for (const auto& c : k.Kapitoly) {
    json.beginObject();
    f.number("Cislo", c.Cislo);
    f.number("OdStranky", c.OdStranky);
    f.number("PocetStran", c.PocetStran);
    f.text("Nazev", c.Nazev);
    f.text("Popis", c.Popis);
    json.endObject();
  }
  json.endArray().endObject();
}

// The stored fields in file order, then the kind part.
void writeRecord(JsonWriter& json, const TNMediaItem& r) {
  Fields f{json.beginObject()};
  f.number("ID", r.ID);
  f.number("Smazano", r.Smazano);
  f.number("NaSeznamuPrani", r.NaSeznamuPrani);
  f.moment("Vytvoreno", r.Vytvoreno);
  f.moment("Zmeneno", r.Zmeneno);
  f.number("Typ", r.Typ);
  f.number("MamShlednuto", r.MamShlednuto);
  f.text("Kod", r.Kod);
  json.key("Rezerva1").beginArray();
  for (const auto reserved : r.Rezerva1) {
    json.value(reserved);
  }
  json.endArray();
  f.text("Nazev", r.Nazev);
  f.text("PuvodniNazev", r.PuvodniNazev);
  f.text("Interpret", r.Interpret);
  f.date("DatumPorizeni", r.DatumPorizeni);
  f.number("PorizovaciCena", r.PorizovaciCena);
  f.date("DatumVydani", r.DatumVydani);
  f.text("Jazyk", r.Jazyk);
  f.text("ZemePuvodu", r.ZemePuvodu);
  f.text("Poznamka", r.Poznamka);
  f.text("Popis", r.Popis);
  f.text("EAN", r.EAN);
  f.number("Original", r.Original);
  f.number("Rezerva2", r.Rezerva2);
  f.number("PovolitOdeslaniNaInternet", r.PovolitOdeslaniNaInternet);
  f.number("Hodnoceni", r.Hodnoceni);
  f.number("Rezerva3", r.Rezerva3);
  f.number("IDZaznamu", r.IDZaznamu);
  f.number("Odeslano", r.Odeslano);
  f.number("Rezerva4", r.Rezerva4);
  f.ids("Kategorie", r.Kategorie);
  f.ids("Keywords", r.Keywords);
  f.number("Pujceno", r.Pujceno);
  f.number("IDPujcky", r.IDPujcky);
  f.number("Pujcovne", r.Pujcovne);
  json.key("Obaly").beginArray();
  for (const auto& o : r.Obaly) {
    json.beginObject();
    f.text("Soubor", o.Soubor);
    // Nahled is the one binary field here, so it alone goes through base64 instead of text1250.
    json.key("Nahled").value(base64(o.Nahled.view()));
    f.text("Nazev", o.Nazev);
    f.text("Poznamka", o.Poznamka);
    json.endObject();
  }
  json.endArray();
  f.text("Homepage", r.Homepage);
  f.text("FanClubHomepage", r.FanClubHomepage);
  f.text("Umisteni", r.Umisteni);
  // At most one kind part is written. Audio is tried first, then video, then book, and a record
  // for which all three return null gets no kind key at all.
  if (const auto* a = r.audio()) {
    writeAudio(json, *a);
  } else if (const auto* v = r.video()) {
    writeVideo(json, *v);
  } else if (const auto* k = r.kniha()) {
    writeKniha(json, *k);
  }
  json.endObject();
}

// Lays out the whole dump as one object in a fixed order: the file marker, format version and
// application id, the header, the column sets, the loans, the five lookup lists and last the
// records.
void writeCatalogue(JsonWriter& json, const TNMediaList& list, const TNMediaPujcky& loans,
                    unsigned applicationId) {
  json.beginObject().key("file").value("catalogue");
  json.key("version").value(list.formatVersion).key("appId").value(applicationId);

  Fields f{json.key("header").beginObject()};
  f.number("recordCount", list.count());
  f.number("nextId", list.nextRecordId());
  f.text("appName", list.appName);
  f.moment("created", list.created);
  f.moment("saved", list.lastSaved);
  f.text("name", list.name);
  f.text("owner", list.owner);
  f.number("protected", list.isProtected);
  // Only whether a password is set is written, as a number from hasPassword.
  f.number("hasPassword", list.hasPassword());
  f.text("note", list.note);
  json.endObject();

  json.key("columnSets").beginArray();
  for (const auto& set : list.columnSets) {
    writeColumnSet(json, set);
  }
  json.endArray();

  json.key("loans").beginObject();
  json.key("version").value(loans.version()).key("nextId").value(loans.nextId());
  // writeColumnSet writes a value with no key of its own, so the key is set first here. In the
  // array above, each set is a plain item instead.
  json.key("columns");
  writeColumnSet(json, loans.columns());
  json.key("items").beginArray();
  // Loans here and records below are walked by index from 0 to count() - 1 and come out in that
  // stored order.
  for (std::int32_t i = 0; i < loans.count(); ++i) {
    writeLoan(json, loans.loan(i));
  }
  json.endArray().endObject();

  json.key("lookups").beginObject();
  writeLookup(json, "Kategorie", list.lookups.kategorie);
  writeLookup(json, "KeyWords", list.lookups.keyWords);
  writeLookup(json, "Regiony", list.lookups.regiony);
  writeLookup(json, "Zvuky", list.lookups.zvuky);
  writeLookup(json, "Titulky", list.lookups.titulky);
  json.endObject();

  json.key("records").beginArray();
  for (std::int32_t i = 0; i < list.count(); ++i) {
    writeRecord(json, list.record(i));
  }
  json.endArray().endObject();
}

// Maps the reader's result to the tool's exit code: WrongVersion to kWrongFormat, Damaged to
// kDamaged and PasswordRequired to kPasswordRequired. CannotOpen, and any value the switch does
// not list, end at kUsageOrIo.
ExitCode exitCodeOf(TNMediaList::ReadResult result) {
  switch (result) {
    case TNMediaList::ReadResult::Ok:
      return kOk;
    case TNMediaList::ReadResult::WrongVersion:
      return kWrongFormat;
    case TNMediaList::ReadResult::Damaged:
      return kDamaged;
    case TNMediaList::ReadResult::PasswordRequired:
      return kPasswordRequired;
    case TNMediaList::ReadResult::CannotOpen:
      break;
  }
  return kUsageOrIo;
}

// The catalogue opened as the program opens it, with the program's own character order.
struct OpenCatalogue {
  // Declared before list because members are built in declaration order and list takes common's
  // collation. programFolder gets the folder of the running binary, read from the Linux
  // /proc/self/exe link. read_symlink throws filesystem_error when that link cannot be read.
  TNCommon common{
      installfiles::programFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path())};
  TNMediaList list{common.collation()};
  TNMediaPujcky loans;

  // The password is handed over as CP1250 bytes converted from the UTF-8 option text; with no
  // password option an empty string goes in.
  TNMediaList::ReadResult read(BinaryReader& in, const Options& options) {
    const std::string password =
        options.password ? cp1250::fromUtf8(*options.password).bytes : std::string();
    // readFile fills list and loans together from the same reader.
    return list.readFile(in, password, loans);
  }
};

class CatalogueFileKind final : public FileKind {
 public:
  [[nodiscard]] std::string_view magic() const override { return TNMediaList::kMagic; }

  // Any result but Ok returns its exit code before anything is put into json.
  ExitCode dump(BinaryReader& in, JsonWriter& json, const Options& options) override {
    OpenCatalogue catalogue;
    const auto result = catalogue.read(in, options);
    if (result != TNMediaList::ReadResult::Ok) {
      return exitCodeOf(result);
    }
    // The program does not keep the identifier; the file as read has it.
    std::uint16_t applicationId = 0;
    // The header is read again only for its application id. Its result is dropped, and
    // applicationId starts at 0, which is what goes out if the read sets nothing.
    static_cast<void>(readFileHeader(in, TNMediaList::kMagic, applicationId));
    writeCatalogue(json, catalogue.list, catalogue.loans, applicationId);
    return kOk;
  }

  ExitCode check(BinaryReader& in, const Options& options) override {
    OpenCatalogue catalogue;
    return exitCodeOf(catalogue.read(in, options));
  }

  ExitCode resave(BinaryReader& in, const std::filesystem::path& target,
                  const Options& options) override {
    OpenCatalogue catalogue;
    const auto result = catalogue.read(in, options);
    if (result != TNMediaList::ReadResult::Ok) {
      return exitCodeOf(result);
    }
    std::string error;
    // The catalogue goes back out through the program's writer, with the system clock as the clock
    // save takes; a failed read above never reaches it.
    const bool written = catalogue.list.save(target, catalogue.loans, SystemClock(), &error);
    return writeResult(written, error);
  }
};

}  // namespace

// A new catalogue handler per call, owned by the caller.
std::unique_ptr<FileKind> makeCatalogueFileKind() {
  return std::make_unique<CatalogueFileKind>();
}

ExitCode generateCatalogueFile(std::int32_t records, const std::filesystem::path& target,
                               const Options& options) {
  // An OpenCatalogue is used here only for its list built with the program's collation and its
  // loans; nothing is read into it.
  OpenCatalogue catalogue;
  const SystemClock clock;
  // Only records and covers are set; the other generator options keep their defaults.
  generator::GeneratorOptions wanted;
  wanted.records = records;
  wanted.covers = options.covers;
  // A false return from generateCatalogue is reported as a shortage of memory and ends with
  // kUsageOrIo before anything is written.
  if (!generator::generateCatalogue(wanted, clock, catalogue.list, catalogue.loans)) {
    std::fputs("velmora-tool: not enough memory for the catalogue\n", stderr);
    return kUsageOrIo;
  }
  std::string error;
  const bool written = catalogue.list.save(target, catalogue.loans, clock, &error);
  return writeResult(written, error);
}

}  // namespace velmora::tool
