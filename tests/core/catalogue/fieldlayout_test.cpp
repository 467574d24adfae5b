// The kind parts and the sub-list items against bytes written out by hand, field by field. Every
// field holds a value no other field of its class holds, so two fields written or read in each
// other's place change the bytes or the values read back; round trips alone cannot show that.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/mediaaudio.h"
#include "core/catalogue/mediakniha.h"
#include "core/catalogue/mediaobal.h"
#include "core/catalogue/mediavideo.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes in the forms of the catalogue file, built without the program's writers: numbers
// little-endian; texts as their 1-, 2- or 4-byte length and every byte complemented (255 - b);
// dates as day, month and a 2-byte year; a list as the version 1 (2 bytes) and a 4-byte count.
class Layout {
 public:
  // Each number writer keeps the low 1, 2 or 4 bytes of the value, least significant first.
  Layout& u8(std::uint32_t value) { return number(value, 1); }
  Layout& u16(std::uint32_t value) { return number(value, 2); }
  Layout& u32(std::uint32_t value) { return number(value, 4); }
  // The digit is the width of the length written in front of the text: t2("Rezerva") writes 07 00
  // and then the seven complemented bytes.
  Layout& t1(std::string_view text) { return complemented(text, 1); }
  Layout& t2(std::string_view text) { return complemented(text, 2); }
  Layout& t4(std::string_view text) { return complemented(text, 4); }
  // A 4-byte length and the bytes as they are.
  Layout& plain4(std::string_view data) {
    number(static_cast<std::uint32_t>(data.size()), 4);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  // The year takes two bytes: date(17, 6, 1932) writes 11 06 8C 07, as 1932 is 0x078C.
  Layout& date(std::uint32_t day, std::uint32_t month, std::uint32_t year) {
    return u8(day).u8(month).u16(year);
  }
  // The count comes first and every id follows in four bytes, so identifiers({0x0302, 0x0303})
  // gives 02 00 00 00, 02 03 00 00, 03 03 00 00.
  Layout& identifiers(std::initializer_list<std::uint32_t> ids) {
    u32(static_cast<std::uint32_t>(ids.size()));
    for (const std::uint32_t id : ids) {
      u32(id);
    }
    return *this;
  }
  // Writes only the list header; the items' own bytes are appended afterwards with then().
  Layout& list(std::uint32_t count) { return u16(1).u32(count); }
  // Appends bytes built elsewhere unchanged, which is how a nested item's sample bytes land after
  // its list header.
  Layout& then(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  // Returns a copy, so the builder stays usable after the call.
  [[nodiscard]] Bytes bytes() const { return bytes_; }

 private:
  // Shifts the value right by 8 bits per byte and keeps the low byte, so u16(0x1234) pushes 0x34
  // and then 0x12, and bits above the width are dropped.
  Layout& number(std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return *this;
  }
  // The length counts bytes, not characters; each byte b becomes 255 - b, so 'A' (0x41) is written
  // as 0xBE and 0xED as 0x12.
  Layout& complemented(std::string_view text, int width) {
    number(static_cast<std::uint32_t>(text.size()), width);
    for (const char c : text) {
      bytes_.push_back(static_cast<std::uint8_t>(255 - static_cast<std::uint8_t>(c)));
    }
    return *this;
  }

  // Grows in call order, so a chain of calls lists the fields in the same order as the file.
  Bytes bytes_;
};

// Sets only the date parts; shown() compares the time parts too, so a reader must leave them as a
// new value has them.
TNDatumCas dateOf(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
  TNDatumCas date;  // the time of day stays that of a new value: a file holds only the date
  date.day = day;
  date.month = month;
  date.year = year;
  return date;
}

// An item with a distinct value in every field, and the bytes it must be written as.
template <class Item>
struct Sample {
  Item item;
  // The expected bytes in file order, nested items included.
  Bytes bytes;
};

// Numbers use a different byte in every position, such as 0x0A0B0C0D, so a swapped byte order or a
// wrong width changes the output.
Sample<TNMediaAudioStopa> audioTrack() {
  Sample<TNMediaAudioStopa> s;
  TNMediaAudioStopa& t = s.item;
  t.Typ = 0x21;
  t.Cislo = 0x1234;
  t.Rezerva = 0x22;
  t.DelkaMinuty = 0x23;
  t.DelkaSekundy = 0x24;
  t.Nazev = "P\xEDse\xF2";  // "Píseň": bytes above 127 show the complement
  t.Interpret = "Interpret";
  t.Text = "Textar";
  t.Hudba = "Skladatel";
  t.Popis = "Popis stopy";
  t.DatovyTok = 0x0A0B0C0D;
  t.VelikostSouboru = 0x1A1B1C1D;
  t.Komprese = "MP3";
  // Popis is the only text of the track with a 2-byte length; the other texts use one byte.
  s.bytes = Layout()
                .u8(0x21)           // Typ
                .u16(0x1234)        // Cislo
                .u8(0x22)           // Rezerva
                .u8(0x23)           // DelkaMinuty
                .u8(0x24)           // DelkaSekundy
                .t1("P\xEDse\xF2")  // Nazev
                .t1("Interpret")
                .t1("Textar")     // Text
                .t1("Skladatel")  // Hudba
                .t2("Popis stopy")
                .u32(0x0A0B0C0D)  // DatovyTok
                .u32(0x1A1B1C1D)  // VelikostSouboru
                .t1("MP3")        // Komprese
                .bytes();
  return s;
}

Sample<TNMediaAudioMedium> audioMedium() {
  // The track sample is built first, so its item goes into the list and its bytes follow the list
  // header below.
  const Sample<TNMediaAudioStopa> track = audioTrack();
  Sample<TNMediaAudioMedium> s;
  TNMediaAudioMedium& m = s.item;
  m.Typ = 0x31;
  m.Rezerva1 = 0x32;
  m.Rezerva2 = 0x33;
  m.Rezerva3 = 0x34;
  m.Oznaceni = "CD 1";
  m.Nazev = "Prvn\xED disk";
  m.Obsah = "Obsah disku";
  m.RezervaText = "Rezerva";
  // add() gives the index of the new slot, which then receives a copy of the track.
  m.Stopy[m.Stopy.add()] = track.item;
  // RezervaText is the only text of the medium with a 2-byte length.
  s.bytes = Layout()
                .u8(0x31)  // Typ
                .u8(0x32)  // Rezerva1
                .u8(0x33)  // Rezerva2
                .u8(0x34)  // Rezerva3
                .t1("CD 1")
                .t1("Prvn\xED disk")
                .t1("Obsah disku")
                .t2("Rezerva")
                .list(1)  // Stopy, the last field
                .then(track.bytes)
                .bytes();
  return s;
}

Sample<TNMediaVideoStopa> videoTrack() {
  Sample<TNMediaVideoStopa> s;
  TNMediaVideoStopa& t = s.item;
  t.Typ = 0x41;
  t.Delka = 0x42;
  t.Nazev = "Hlavn\xED film";
  t.Popis = "Popis filmu";
  t.Komprese = "MPEG-2";
  t.DatovyTok = 0x2A2B2C2D;
  t.KompreseZvuku = "AC-3";
  t.DatovyTokZvuku = 0x3A3B3C3D;
  t.VelikostSouboru = 0x4A4B4C4D;
  t.FormatObrazu = 0x43;
  t.Rozliseni = "720x576";
  // Each compression text is followed by its 4-byte rate, and Popis alone has a 2-byte length.
  s.bytes = Layout()
                .u8(0x41)  // Typ
                .u8(0x42)  // Delka
                .t1("Hlavn\xED film")
                .t2("Popis filmu")
                .t1("MPEG-2")
                .u32(0x2A2B2C2D)  // DatovyTok
                .t1("AC-3")
                .u32(0x3A3B3C3D)  // DatovyTokZvuku
                .u32(0x4A4B4C4D)  // VelikostSouboru
                .u8(0x43)         // FormatObrazu
                .t1("720x576")
                .bytes();
  return s;
}

// Same form as the audio medium but without RezervaText, so Obsah is followed directly by the list
// header.
Sample<TNMediaVideoMedium> videoMedium() {
  const Sample<TNMediaVideoStopa> track = videoTrack();
  Sample<TNMediaVideoMedium> s;
  TNMediaVideoMedium& m = s.item;
  m.Typ = 0x51;
  m.Rezerva1 = 0x52;
  m.Rezerva2 = 0x53;
  m.Rezerva3 = 0x54;
  m.Oznaceni = "DVD 1";
  m.Nazev = "Disk s filmem";
  m.Obsah = "Film a bonusy";
  m.Stopy[m.Stopy.add()] = track.item;
  s.bytes = Layout()
                .u8(0x51)  // Typ
                .u8(0x52)  // Rezerva1
                .u8(0x53)  // Rezerva2
                .u8(0x54)  // Rezerva3
                .t1("DVD 1")
                .t1("Disk s filmem")
                .t1("Film a bonusy")
                .list(1)  // Stopy, the last field
                .then(track.bytes)
                .bytes();
  return s;
}

// Written as 01, then 05 and five complemented bytes, 07 and seven more, and 0x61: 16 bytes in
// all.
Sample<TNMediaVideoPostava> castMember() {
  Sample<TNMediaVideoPostava> s;
  s.item.HlavniRole = 1;
  s.item.Herec = "Herec";
  s.item.Postava = "Postava";
  s.item.Typ = 0x61;
  s.bytes = Layout().u8(1).t1("Herec").t1("Postava").u8(0x61).bytes();
  return s;
}

Sample<TNMediaKnihaKapitola> chapter() {
  Sample<TNMediaKnihaKapitola> s;
  s.item.Cislo = 0x1A2B;
  s.item.OdStranky = 0x3C4D;
  s.item.PocetStran = 0x5E6F;
  s.item.Nazev = "Kapitola";
  s.item.Popis = "Popis kapitoly";
  // Popis carries a 4-byte length, the widest of the text forms.
  s.bytes = Layout()
                .u16(0x1A2B)  // Cislo
                .u16(0x3C4D)  // OdStranky
                .u16(0x5E6F)  // PocetStran
                .t1("Kapitola")
                .t4("Popis kapitoly")
                .bytes();
  return s;
}

Sample<TNMediaObal> cover() {
  // The length is given explicitly because the data holds a zero byte, which would end a text
  // taken from a plain C string.
  const std::string_view thumbnail("\xFF\xD8\x00\x10\xE0", 5);
  Sample<TNMediaObal> s;
  s.item.Soubor = "img1.jpg";
  // Nahled holds raw bytes, so the layout writes them after a 4-byte length without complementing.
  s.item.Nahled = TNString(thumbnail);
  s.item.Nazev = "Tituln\xED strana";
  s.item.Poznamka = "Pozn\xE1mka";
  s.bytes = Layout()
                .t2("img1.jpg")     // Soubor
                .plain4(thumbnail)  // Nahled, not complemented
                .t2("Tituln\xED strana")
                .t2("Pozn\xE1mka")
                .bytes();
  return s;
}

Sample<TNMediaAudio> audioPart() {
  Sample<TNMediaAudioMedium> medium = audioMedium();
  Sample<TNMediaAudio> s;
  TNMediaAudio& a = s.item;
  a.Vydavatel = "Vydavatel";
  a.WwwStrankyVydavatele = "www.vydavatel.cz";
  a.OSA = "OSA-123";
  a.OchranaProtiKopirovani = 1;
  a.RezervaText1 = "Rezerva 1";
  a.RezervaText2 = "Rezerva 2";
  // Only the item is moved; medium.bytes is still used below.
  a.Media[a.Media.add()] = std::move(medium.item);
  s.bytes = Layout()
                .t1("Vydavatel")
                .t1("www.vydavatel.cz")
                .t1("OSA-123")
                .u8(1)  // OchranaProtiKopirovani
                .t1("Rezerva 1")
                .t1("Rezerva 2")
                .list(1)  // Media
                .then(medium.bytes)
                .bytes();
  return s;
}

// flags: OchranaProtiKopirovani, Barevny, ObsahujeMenu. A flag holds only 0 or 1, so two sets
// of them are needed for every pair of flags to differ in one.
Sample<TNMediaVideo> videoPart(const std::array<std::uint8_t, 3>& flags) {
  // person is copied into Postavy, while medium is not const so that its item can be moved into
  // Media.
  const Sample<TNMediaVideoPostava> person = castMember();
  Sample<TNMediaVideoMedium> medium = videoMedium();
  Sample<TNMediaVideo> s;
  TNMediaVideo& v = s.item;
  v.Distributor = "Distributor";
  v.WwwStrankyDistributora = "www.distributor.cz";
  v.Producent = "Producent";
  v.Namet = "N\xE1m\xECt";
  v.Scenar = "Sc\xE9n\xE1\xF8";
  v.Kamera = "Kamera";
  v.Hudba = "Hudba";
  v.Zvuk = "Zvuk";
  v.OSA = "OSA-456";
  v.WwwStrankyIMDB = "www.imdb.com/title/tt1";
  v.OchranaProtiKopirovani = flags[0];
  v.Delka = 0x0001E2F3;
  v.Barevny = flags[1];
  v.ObsahujeMenu = flags[2];
  v.NormaObrazu = 0x71;
  v.FormatObrazu = 0x72;
  v.KvalitaObrazu = 0x73;
  // The three id lists hold one, two and three ids, so writing one list in another's place changes
  // the counts.
  v.Regiony = {0x0201};
  v.Zvuky = {0x0302, 0x0303};
  v.Titulky = {0x0404, 0x0405, 0x0406};
  v.Postavy[v.Postavy.add()] = person.item;
  v.Media[v.Media.add()] = std::move(medium.item);
  // Every text of the video part has a 1-byte length; Delka is the one 4-byte number and sits
  // between two flags.
  s.bytes = Layout()
                .t1("Distributor")
                .t1("www.distributor.cz")
                .t1("Producent")
                .t1("N\xE1m\xECt")
                .t1("Sc\xE9n\xE1\xF8")
                .t1("Kamera")
                .t1("Hudba")
                .t1("Zvuk")
                .t1("OSA-456")
                .t1("www.imdb.com/title/tt1")
                .u8(flags[0])                           // OchranaProtiKopirovani
                .u32(0x0001E2F3)                        // Delka
                .u8(flags[1])                           // Barevny
                .u8(flags[2])                           // ObsahujeMenu
                .u8(0x71)                               // NormaObrazu
                .u8(0x72)                               // FormatObrazu
                .u8(0x73)                               // KvalitaObrazu
                .identifiers({0x0201})                  // Regiony
                .identifiers({0x0302, 0x0303})          // Zvuky
                .identifiers({0x0404, 0x0405, 0x0406})  // Titulky
                .list(1)                                // Postavy
                .then(person.bytes)
                .list(1)  // Media
                .then(medium.bytes)
                .bytes();
  return s;
}

// flags: PapirovaObalka, Zalozka, ViceSvazkovaKniha, KnihaJeBarevna (see videoPart).
Sample<TNMediaKniha> bookPart(const std::array<std::uint8_t, 4>& flags) {
  const Sample<TNMediaKnihaKapitola> first = chapter();
  Sample<TNMediaKniha> s;
  TNMediaKniha& k = s.item;
  k.TypKnihy = 0x81;
  k.WwwStrankyAutora = "www.autor.cz";
  k.NarodnostAutora = "Rusk\xE1";
  // The two dates differ in day, month and year, so swapping them, or swapping day and month,
  // changes the bytes.
  k.DatumNarozeniAutora = dateOf(17, 6, 1932);
  k.MistoNarozeniAutora = "Praha";
  k.UdajeOAutorovi = "Autor \x9Eil v Praze";
  k.JmenoPrekladatele = "Jan P\xF8ibyl";
  k.JmenoIlustratora = "Ilustr\xE1tor";
  k.Nakladatelstvi = "Nakladatelstv\xED";
  k.WwwStrankyNakladatelstvi = "www.nakladatel.cz";
  k.ISBN = "80-7203-123-4";
  k.CisloVydani = 0x1102;
  k.DatumVydaniOriginalu = dateOf(23, 11, 1958);
  k.FormatKnihy = "A5";
  k.PocetStran = 0x2203;
  k.Desky = 0x82;
  k.Vazba = 0x83;
  k.Papir = 0x84;
  k.PapirovaObalka = flags[0];
  k.Zalozka = flags[1];
  k.ViceSvazkovaKniha = flags[2];
  k.PocetSvazku = 0x3304;
  k.ObsahujeObrazky = 0x85;
  k.KnihaJeBarevna = flags[3];
  k.StavKnihy = 0x86;
  k.Kapitoly[k.Kapitoly.add()] = first.item;
  // UdajeOAutorovi and WwwStrankyNakladatelstvi take 2-byte lengths; every other text here takes
  // one byte.
  s.bytes = Layout()
                .u8(0x81)  // TypKnihy
                .t1("www.autor.cz")
                .t1("Rusk\xE1")
                .date(17, 6, 1932)  // DatumNarozeniAutora
                .t1("Praha")
                .t2("Autor \x9Eil v Praze")
                .t1("Jan P\xF8ibyl")
                .t1("Ilustr\xE1tor")
                .t1("Nakladatelstv\xED")
                .t2("www.nakladatel.cz")
                .t1("80-7203-123-4")
                .u16(0x1102)         // CisloVydani
                .date(23, 11, 1958)  // DatumVydaniOriginalu
                .t1("A5")            // FormatKnihy
                .u16(0x2203)         // PocetStran
                .u8(0x82)            // Desky
                .u8(0x83)            // Vazba
                .u8(0x84)            // Papir
                .u8(flags[0])        // PapirovaObalka
                .u8(flags[1])        // Zalozka
                .u8(flags[2])        // ViceSvazkovaKniha
                .u16(0x3304)         // PocetSvazku
                .u8(0x85)            // ObsahujeObrazky
                .u8(flags[3])        // KnihaJeBarevna
                .u8(0x86)            // StavKnihy
                .list(1)             // Kapitoly
                .then(first.bytes)
                .bytes();
  return s;
}

// What the test output shows of a field.
std::string_view shown(const TNString& text) {
  // Texts are compared and printed as their bytes.
  return text.view();
}
int shown(std::uint8_t flag) {
  // Widened to int so gtest prints a flag as a number rather than as a character.
  return flag;
}
std::string shown(const TNDatumCas& d) {
  // The time of day is printed and compared too, so a read-back date whose time changed also
  // fails.
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year) +
         " " + std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" +
         std::to_string(d.second);
}
// Other field types pass through unchanged and print as gtest prints them, numbers and id lists
// among them.
template <class Value>
const Value& shown(const Value& value) {
  return value;
}

// One field of the item read back against the one written.
#define EXPECT_FIELD(field) EXPECT_EQ(shown(back.field), shown(sent.field)) << #field

// There is one overload per item class, each naming the fields of its class one by one, and nested
// items are checked with their own overload.
void expectFields(const TNMediaAudioStopa& back, const TNMediaAudioStopa& sent) {
  EXPECT_FIELD(Typ);
  EXPECT_FIELD(Cislo);
  EXPECT_FIELD(Rezerva);
  EXPECT_FIELD(DelkaMinuty);
  EXPECT_FIELD(DelkaSekundy);
  EXPECT_FIELD(Nazev);
  EXPECT_FIELD(Interpret);
  EXPECT_FIELD(Text);
  EXPECT_FIELD(Hudba);
  EXPECT_FIELD(Popis);
  EXPECT_FIELD(DatovyTok);
  EXPECT_FIELD(VelikostSouboru);
  EXPECT_FIELD(Komprese);
}

void expectFields(const TNMediaAudioMedium& back, const TNMediaAudioMedium& sent) {
  EXPECT_FIELD(Typ);
  EXPECT_FIELD(Rezerva1);
  EXPECT_FIELD(Rezerva2);
  EXPECT_FIELD(Rezerva3);
  EXPECT_FIELD(Oznaceni);
  EXPECT_FIELD(Nazev);
  EXPECT_FIELD(Obsah);
  EXPECT_FIELD(RezervaText);
  // ASSERT ends only this helper when the count is wrong, before Stopy[0] is indexed; the calling
  // test goes on with its other checks.
  ASSERT_EQ(back.Stopy.count(), 1);
  expectFields(back.Stopy[0], sent.Stopy[0]);
}

void expectFields(const TNMediaVideoStopa& back, const TNMediaVideoStopa& sent) {
  EXPECT_FIELD(Typ);
  EXPECT_FIELD(Delka);
  EXPECT_FIELD(Nazev);
  EXPECT_FIELD(Popis);
  EXPECT_FIELD(Komprese);
  EXPECT_FIELD(DatovyTok);
  EXPECT_FIELD(KompreseZvuku);
  EXPECT_FIELD(DatovyTokZvuku);
  EXPECT_FIELD(VelikostSouboru);
  EXPECT_FIELD(FormatObrazu);
  EXPECT_FIELD(Rozliseni);
}

void expectFields(const TNMediaVideoMedium& back, const TNMediaVideoMedium& sent) {
  EXPECT_FIELD(Typ);
  EXPECT_FIELD(Rezerva1);
  EXPECT_FIELD(Rezerva2);
  EXPECT_FIELD(Rezerva3);
  EXPECT_FIELD(Oznaceni);
  EXPECT_FIELD(Nazev);
  EXPECT_FIELD(Obsah);
  ASSERT_EQ(back.Stopy.count(), 1);
  expectFields(back.Stopy[0], sent.Stopy[0]);
}

void expectFields(const TNMediaVideoPostava& back, const TNMediaVideoPostava& sent) {
  EXPECT_FIELD(HlavniRole);
  EXPECT_FIELD(Herec);
  EXPECT_FIELD(Postava);
  EXPECT_FIELD(Typ);
}

void expectFields(const TNMediaKnihaKapitola& back, const TNMediaKnihaKapitola& sent) {
  EXPECT_FIELD(Cislo);
  EXPECT_FIELD(OdStranky);
  EXPECT_FIELD(PocetStran);
  EXPECT_FIELD(Nazev);
  EXPECT_FIELD(Popis);
}

void expectFields(const TNMediaObal& back, const TNMediaObal& sent) {
  EXPECT_FIELD(Soubor);
  EXPECT_FIELD(Nahled);
  EXPECT_FIELD(Nazev);
  EXPECT_FIELD(Poznamka);
}

void expectFields(const TNMediaAudio& back, const TNMediaAudio& sent) {
  EXPECT_FIELD(Vydavatel);
  EXPECT_FIELD(WwwStrankyVydavatele);
  EXPECT_FIELD(OSA);
  EXPECT_FIELD(OchranaProtiKopirovani);
  EXPECT_FIELD(RezervaText1);
  EXPECT_FIELD(RezervaText2);
  ASSERT_EQ(back.Media.count(), 1);
  expectFields(back.Media[0], sent.Media[0]);
}

void expectFields(const TNMediaVideo& back, const TNMediaVideo& sent) {
  EXPECT_FIELD(Distributor);
  EXPECT_FIELD(WwwStrankyDistributora);
  EXPECT_FIELD(Producent);
  EXPECT_FIELD(Namet);
  EXPECT_FIELD(Scenar);
  EXPECT_FIELD(Kamera);
  EXPECT_FIELD(Hudba);
  EXPECT_FIELD(Zvuk);
  EXPECT_FIELD(OSA);
  EXPECT_FIELD(WwwStrankyIMDB);
  EXPECT_FIELD(OchranaProtiKopirovani);
  EXPECT_FIELD(Delka);
  EXPECT_FIELD(Barevny);
  EXPECT_FIELD(ObsahujeMenu);
  EXPECT_FIELD(NormaObrazu);
  EXPECT_FIELD(FormatObrazu);
  EXPECT_FIELD(KvalitaObrazu);
  EXPECT_FIELD(Regiony);
  EXPECT_FIELD(Zvuky);
  EXPECT_FIELD(Titulky);
  // Both lists are checked this way; a wrong Postavy count returns before Media is looked at.
  ASSERT_EQ(back.Postavy.count(), 1);
  expectFields(back.Postavy[0], sent.Postavy[0]);
  ASSERT_EQ(back.Media.count(), 1);
  expectFields(back.Media[0], sent.Media[0]);
}

void expectFields(const TNMediaKniha& back, const TNMediaKniha& sent) {
  EXPECT_FIELD(TypKnihy);
  EXPECT_FIELD(WwwStrankyAutora);
  EXPECT_FIELD(NarodnostAutora);
  EXPECT_FIELD(DatumNarozeniAutora);
  EXPECT_FIELD(MistoNarozeniAutora);
  EXPECT_FIELD(UdajeOAutorovi);
  EXPECT_FIELD(JmenoPrekladatele);
  EXPECT_FIELD(JmenoIlustratora);
  EXPECT_FIELD(Nakladatelstvi);
  EXPECT_FIELD(WwwStrankyNakladatelstvi);
  EXPECT_FIELD(ISBN);
  EXPECT_FIELD(CisloVydani);
  EXPECT_FIELD(DatumVydaniOriginalu);
  EXPECT_FIELD(FormatKnihy);
  EXPECT_FIELD(PocetStran);
  EXPECT_FIELD(Desky);
  EXPECT_FIELD(Vazba);
  EXPECT_FIELD(Papir);
  EXPECT_FIELD(PapirovaObalka);
  EXPECT_FIELD(Zalozka);
  EXPECT_FIELD(ViceSvazkovaKniha);
  EXPECT_FIELD(PocetSvazku);
  EXPECT_FIELD(ObsahujeObrazky);
  EXPECT_FIELD(KnihaJeBarevna);
  EXPECT_FIELD(StavKnihy);
  ASSERT_EQ(back.Kapitoly.count(), 1);
  expectFields(back.Kapitoly[0], sent.Kapitoly[0]);
}

#undef EXPECT_FIELD

// Writes the sample and compares with its bytes; then reads exactly those bytes into a new item
// and checks every field.
template <class Item>
void expectLayout(const Sample<Item>& sample) {
  // The sample item is written into memory and then compared with the hand-built bytes.
  MemoryWriter out;
  ASSERT_TRUE(sample.item.write(out));
  const Bytes& written = out.bytes();
  // std::mismatch walks both ranges; if the output is a prefix of the expected bytes, the position
  // reported is the output's length.
  const auto differ =
      std::mismatch(written.begin(), written.end(), sample.bytes.begin(), sample.bytes.end());
  EXPECT_EQ(written, sample.bytes)
      << "first difference at byte " << (differ.first - written.begin());

  // Reads the hand-built bytes, not the writer's output, so reading is checked on its own even
  // when writing went wrong.
  MemoryReader in(sample.bytes);
  Item back;
  ASSERT_TRUE(back.read(in));
  EXPECT_TRUE(in.ok());
  // A reader that leaves bytes over fails here even when each field came out right.
  EXPECT_EQ(in.remaining(), 0u);
  expectFields(back, sample.item);
}

TEST(FieldLayoutTest, AudioTrack) {
  expectLayout(audioTrack());
}

// The sub-list items have tests of their own above, so a wrong nested item shows there before it
// shows in its parent.
TEST(FieldLayoutTest, AudioMediumWithItsTrack) {
  expectLayout(audioMedium());
}

TEST(FieldLayoutTest, VideoTrack) {
  expectLayout(videoTrack());
}

TEST(FieldLayoutTest, VideoMediumWithItsTrack) {
  expectLayout(videoMedium());
}

TEST(FieldLayoutTest, CastMember) {
  expectLayout(castMember());
}

TEST(FieldLayoutTest, Chapter) {
  expectLayout(chapter());
}

// The thumbnail bytes go out and come back exactly as stored, without the complement used for
// texts.
TEST(FieldLayoutTest, CoverWithItsThumbnailAsItIs) {
  expectLayout(cover());
}

TEST(FieldLayoutTest, AudioPart) {
  expectLayout(audioPart());
}

TEST(FieldLayoutTest, VideoPart) {
  using Flags = std::array<std::uint8_t, 3>;
  // Each pair of the three flags differs in one set: the first two and the last two differ in {1,
  // 0, 1}, and the first and last in {0, 1, 1}.
  for (const Flags& flags : {Flags{1, 0, 1}, Flags{0, 1, 1}}) {
    // SCOPED_TRACE names the flag set in each failure; int{} makes the bytes print as digits.
    SCOPED_TRACE(testing::Message() << "flags " << int{flags[0]} << int{flags[1]} << int{flags[2]});
    expectLayout(videoPart(flags));
  }
}

TEST(FieldLayoutTest, BookPart) {
  using Flags = std::array<std::uint8_t, 4>;
  // Every pair of the four flags differs in one set: for example, PapirovaObalka and Zalozka
  // differ in {1, 0, 1, 0}, and Zalozka and ViceSvazkovaKniha in {1, 1, 0, 0}.
  for (const Flags& flags : {Flags{1, 0, 1, 0}, Flags{1, 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message()
                 << "flags " << int{flags[0]} << int{flags[1]} << int{flags[2]} << int{flags[3]});
    expectLayout(bookPart(flags));
  }
}

}  // namespace
}  // namespace velmora
