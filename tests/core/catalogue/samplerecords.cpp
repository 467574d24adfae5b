/*
 * Builds sample records for tests of TNMediaItem. fillEveryField sets every common field, two
 * covers, and then the kind-specific part that setKind created. bytesOf serialises a record in a
 * chosen format version. offsetOf finds where a byte pattern sits in that output and checks that
 * it appears exactly once. Texts, moments and numbers are derived from a seed, so two records
 * filled with different seeds differ field by field.
 */
#include "samplerecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/base/binarywriter.h"

namespace velmora::test {
namespace {

// A text that tells field and seed apart, with one byte above 127 to show the complement.
TNString text(const char* field, int seed) {
  // For example, field "Kod" with seed 3 gives "Kod-3" followed by the high byte.
  return TNString(std::string(field) + "-" + std::to_string(seed) + "\xE8");
}

// All six parts shift with the seed; seed 0 gives 2.3.1990 at 4:05:06.
TNDatumCas moment(int seed) {
  TNDatumCas d;
  d.day = static_cast<std::uint16_t>(2 + seed);
  d.month = static_cast<std::uint16_t>(3 + seed);
  d.year = static_cast<std::uint16_t>(1990 + seed);
  d.hour = static_cast<std::uint16_t>(4 + seed);
  d.minute = static_cast<std::uint16_t>(5 + seed);
  d.second = static_cast<std::uint16_t>(6 + seed);
  return d;
}

// A date-only field: the time stays that of a new value, which is all a file can give back.
TNDatumCas date(int seed) {
  TNDatumCas d;
  d.day = static_cast<std::uint16_t>(10 + seed);
  d.month = static_cast<std::uint16_t>(5 + seed);
  d.year = static_cast<std::uint16_t>(2000 + seed);
  return d;
}

// ASSERT_TRUE in a void helper returns from the helper on failure, so no cover is filled if resize
// fails.
void fillCovers(TNMediaObaly& covers, int seed) {
  ASSERT_TRUE(covers.resize(2));
  for (int i = 0; i < 2; ++i) {
    auto& cover = covers[i];
    cover.Soubor = text("Soubor", seed + i);
    // The thumbnail holds a zero byte, so the string is built with an explicit length of 4.
    // Without it the literal would stop at the zero.
    cover.Nahled = TNString(std::string("\xFF\xD8\x00\x01", 4) + std::to_string(seed + i));
    cover.Nazev = text("ObalNazev", seed + i);
    cover.Poznamka = text("ObalPoznamka", seed + i);
  }
}

// Two media with two tracks each. Track fields use the seed plus the track index, and medium
// fields the seed plus the medium index, so neighbouring entries differ too.
void fillAudio(TNMediaAudio& part, int seed) {
  part.Vydavatel = text("Vydavatel", seed);
  part.WwwStrankyVydavatele = text("WwwStrankyVydavatele", seed);
  part.OSA = text("OSA", seed);
  part.OchranaProtiKopirovani = 1;
  part.RezervaText1 = text("RezervaText1", seed);
  part.RezervaText2 = text("RezervaText2", seed);
  ASSERT_TRUE(part.Media.resize(2));
  for (int m = 0; m < 2; ++m) {
    auto& medium = part.Media[m];
    medium.Typ = 1 + m + seed;
    medium.Rezerva1 = 2 + seed;
    medium.Rezerva2 = 3 + seed;
    medium.Rezerva3 = 4 + seed;
    medium.Oznaceni = text("Oznaceni", seed + m);
    medium.Nazev = text("MediumNazev", seed + m);
    medium.Obsah = text("Obsah", seed + m);
    medium.RezervaText = text("RezervaText", seed + m);
    ASSERT_TRUE(medium.Stopy.resize(2));
    for (int t = 0; t < 2; ++t) {
      auto& track = medium.Stopy[t];
      track.Typ = 2 + t;
      track.Cislo = 1000 + t + seed;
      track.Rezerva = 5;
      track.DelkaMinuty = 200 + t;
      track.DelkaSekundy = 59 - t;
      track.Nazev = text("StopaNazev", seed + t);
      track.Interpret = text("StopaInterpret", seed + t);
      track.Text = text("Text", seed + t);
      track.Hudba = text("Hudba", seed + t);
      track.Popis = text("StopaPopis", seed + t);
      track.DatovyTok = 320 + seed;
      track.VelikostSouboru = -7 - t;
      track.Komprese = text("Komprese", seed + t);
    }
  }
}

// The three number lists get lengths 2, 3 and 1, so a reader that mixed up their counts would not
// round-trip.
void fillVideo(TNMediaVideo& part, int seed) {
  part.Distributor = text("Distributor", seed);
  part.WwwStrankyDistributora = text("WwwStrankyDistributora", seed);
  part.Producent = text("Producent", seed);
  part.Namet = text("Namet", seed);
  part.Scenar = text("Scenar", seed);
  part.Kamera = text("Kamera", seed);
  part.Hudba = text("Hudba", seed);
  part.Zvuk = text("Zvuk", seed);
  part.OSA = text("OSA", seed);
  part.WwwStrankyIMDB = text("WwwStrankyIMDB", seed);
  part.OchranaProtiKopirovani = 1;
  part.Delka = 100000 + seed;
  part.Barevny = 1;
  part.ObsahujeMenu = 1;
  part.NormaObrazu = 2 + seed;
  part.FormatObrazu = 3 + seed;
  part.KvalitaObrazu = 4 + seed;
  part.Regiony = {1 + seed, 3};
  part.Zvuky = {2, 4 + seed, 6};
  part.Titulky = {8 + seed};
  ASSERT_TRUE(part.Postavy.resize(2));
  for (int i = 0; i < 2; ++i) {
    auto& person = part.Postavy[i];
    person.HlavniRole = static_cast<std::uint8_t>(1 - i);
    person.Herec = text("Herec", seed + i);
    person.Postava = text("Postava", seed + i);
    person.Typ = 8 + i + seed;
  }
  ASSERT_TRUE(part.Media.resize(2));
  for (int m = 0; m < 2; ++m) {
    auto& medium = part.Media[m];
    medium.Typ = 4 + m;
    medium.Rezerva1 = 1;
    medium.Rezerva2 = 2;
    medium.Rezerva3 = 3 + seed;
    medium.Oznaceni = text("Oznaceni", seed + m);
    medium.Nazev = text("MediumNazev", seed + m);
    medium.Obsah = text("Obsah", seed + m);
    ASSERT_TRUE(medium.Stopy.resize(2));
    for (int t = 0; t < 2; ++t) {
      auto& track = medium.Stopy[t];
      track.Typ = 8 + t;
      track.Delka = 120 + t + seed;
      track.Nazev = text("StopaNazev", seed + t);
      track.Popis = text("StopaPopis", seed + t);
      track.Komprese = text("Komprese", seed + t);
      track.DatovyTok = 6000 + seed;
      track.KompreseZvuku = text("KompreseZvuku", seed + t);
      track.DatovyTokZvuku = 448;
      track.VelikostSouboru = 4300 + t;
      track.FormatObrazu = 2;
      track.Rozliseni = text("Rozliseni", seed + t);
    }
  }
}

// The author's birth date uses seed + 1 and the original release uses seed + 2. The record's own
// dates use seed and seed + 3, so no two date fields in one record are equal.
void fillKniha(TNMediaKniha& part, int seed) {
  part.TypKnihy = 2 + seed;
  part.WwwStrankyAutora = text("WwwStrankyAutora", seed);
  part.NarodnostAutora = text("NarodnostAutora", seed);
  part.DatumNarozeniAutora = date(seed + 1);
  part.MistoNarozeniAutora = text("MistoNarozeniAutora", seed);
  part.UdajeOAutorovi = text("UdajeOAutorovi", seed);
  part.JmenoPrekladatele = text("JmenoPrekladatele", seed);
  part.JmenoIlustratora = text("JmenoIlustratora", seed);
  part.Nakladatelstvi = text("Nakladatelstvi", seed);
  part.WwwStrankyNakladatelstvi = text("WwwStrankyNakladatelstvi", seed);
  part.ISBN = text("ISBN", seed);
  part.CisloVydani = 3 + seed;
  part.DatumVydaniOriginalu = date(seed + 2);
  part.FormatKnihy = text("FormatKnihy", seed);
  part.PocetStran = 40000 + seed;
  part.Desky = 1 + seed;
  part.Vazba = 2 + seed;
  part.Papir = 3 + seed;
  part.PapirovaObalka = 1;
  part.Zalozka = 1;
  part.ViceSvazkovaKniha = 1;
  part.PocetSvazku = 12 + seed;
  part.ObsahujeObrazky = 5 + seed;
  part.KnihaJeBarevna = 1;
  part.StavKnihy = 7 + seed;
  ASSERT_TRUE(part.Kapitoly.resize(2));
  for (int i = 0; i < 2; ++i) {
    auto& chapter = part.Kapitoly[i];
    chapter.Cislo = 1 + i + seed;
    chapter.OdStranky = 300 + i;
    chapter.PocetStran = 65000 + i;
    chapter.Nazev = text("KapitolaNazev", seed + i);
    chapter.Popis = text("KapitolaPopis", seed + i);
  }
}

}  // namespace

// The kind must be set before the kind-specific fill, because the audio, video and kniha accessors
// are checked in that order. The first non-null one is filled; if all are null, only the common
// fields and covers are set.
void fillEveryField(TNMediaItem& record, std::int32_t kind, int seed) {
  record.ID = 500 + seed;
  record.OznacenoKOdstraneni = 1;
  record.Smazano = 1;
  record.Nalezeno = 1;
  record.NaSeznamuPrani = 1;
  record.Vytvoreno = moment(seed);
  record.Zmeneno = moment(seed + 1);
  ASSERT_TRUE(record.setKind(kind));
  record.MamShlednuto = 1;
  record.Kod = text("Kod", seed);
  record.Rezerva1 = {1, 2, static_cast<std::uint32_t>(3 + seed)};
  record.Nazev = text("Nazev", seed);
  record.PuvodniNazev = text("PuvodniNazev", seed);
  record.Interpret = text("Interpret", seed);
  record.DatumPorizeni = date(seed);
  record.PorizovaciCena = 65535 - seed;
  record.DatumVydani = date(seed + 3);
  record.Jazyk = text("Jazyk", seed);
  record.ZemePuvodu = text("ZemePuvodu", seed);
  record.Poznamka = text("Poznamka", seed);
  record.Popis = text("Popis", seed);
  record.EAN = text("EAN", seed);
  record.Original = 2;
  record.Rezerva2 = 1;
  record.PovolitOdeslaniNaInternet = 0;
  record.Hodnoceni = 100 - seed;
  record.Rezerva3 = 9;
  record.IDZaznamu = -2;
  record.Odeslano = 1700000000 + seed;
  record.Rezerva4 = -3;
  record.Kategorie = {30 + seed, 1, 77};
  record.Keywords = {4 + seed, 5};
  record.Pujceno = 1;
  record.IDPujcky = 40 + seed;
  record.Pujcovne = 1250 + seed;
  fillCovers(record.Obaly, seed);
  record.Homepage = text("Homepage", seed);
  record.FanClubHomepage = text("FanClubHomepage", seed);
  record.Umisteni = text("Umisteni", seed);
  if (auto* audio = record.audio()) {
    fillAudio(*audio, seed);
  } else if (auto* video = record.video()) {
    fillVideo(*video, seed);
  } else if (auto* kniha = record.kniha()) {
    fillKniha(*kniha, seed);
  }
}

// The default format version 2 comes from the header.
std::vector<std::uint8_t> bytesOf(const TNMediaItem& record, int formatVersion) {
  MemoryWriter out;
  EXPECT_TRUE(record.write(out, formatVersion));
  return out.bytes();
}

// The int pattern is narrowed to bytes. The second search starts one byte after the first hit, so
// an overlapping repeat also counts as written twice. When the pattern is absent, 0 is returned
// after the expectation has already failed the test.
std::size_t offsetOf(const std::vector<std::uint8_t>& bytes, std::initializer_list<int> pattern) {
  std::vector<std::uint8_t> needle;
  for (const int b : pattern) {
    needle.push_back(static_cast<std::uint8_t>(b));
  }
  const auto first = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  EXPECT_NE(first, bytes.end()) << "pattern not written";
  if (first == bytes.end()) {
    return 0;
  }
  EXPECT_EQ(std::search(first + 1, bytes.end(), needle.begin(), needle.end()), bytes.end())
      << "pattern written more than once";
  return static_cast<std::size_t>(first - bytes.begin());
}

}  // namespace velmora::test
