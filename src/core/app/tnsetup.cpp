/*
 * Keeps the program's settings as an ordered list of named, typed items and moves them to and from
 * a binary settings file. The constructor declares the defaults from kDefaults in list order.
 * Setters find an item by name or append it, and getters return neutral values for absent names.
 * read parses a header and an item count and merges each item over the current list, while write
 * emits every item, widening any text kind that cannot hold its length. Credential items pass
 * through a SecretBox on both paths, and keptSealed_ lets write return values that could not be
 * opened unchanged.
 */
#include "core/app/tnsetup.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "core/app/productinfo.h"
#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"
#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

using Kind = TNSetup::Kind;

// One default: the key, the kind it is declared with and its number. Text kinds are declared
// through setNumber too, so their text stays as a fresh item has it.
struct Default {
  std::string_view key;
  Kind kind;
  std::int32_t number;
};

// The default list, in its order. TextDoporuceni takes its text separately.
constexpr std::array<Default, 50> kDefaults = {{
    {keys::PocetSpusteni, Kind::Integer, 0},
    {keys::PamatovatHesloDB, Kind::YesNo, 0},
    {keys::ZapamatovaneHesloDB, Kind::ShortText, 0},
    {keys::VlozeneHesloDB, Kind::ShortText, 0},
    {keys::TextDoporuceni, Kind::Text, 0},
    {keys::Proxy_Pouzivat, Kind::YesNo, 0},
    {keys::Proxy_Overovat, Kind::YesNo, 0},
    {keys::Proxy_AutomatickyZjisteno, Kind::YesNo, 0},
    {keys::ZobrazovatRozsirenyTitulek, Kind::YesNo, 1},
    {keys::ZobrazovatStavovyRadek, Kind::YesNo, 1},
    {keys::PoziceSidebaru2, Kind::Byte, 4},
    {keys::SirkaSidebaru, Kind::Word, 160},
    {keys::SekceSidebaru, Kind::Word, 0},
    {keys::PoziceFastu, Kind::Byte, 1},
    {keys::PoziceZalozek, Kind::Byte, 1},
    {keys::ZobrazitMoznostiKontaktu, Kind::YesNo, 1},
    {keys::OknoX, Kind::Integer, -1},
    {keys::OknoY, Kind::Integer, -1},
    {keys::SirkaOkna, Kind::Integer, 790},
    {keys::VyskaOkna, Kind::Integer, 560},
    {keys::Maximalizovano, Kind::YesNo, 0},
    {keys::ID, Kind::Integer, -1},
    {keys::TrideniKontaktu, Kind::Byte, 1},
    {keys::TriditKontaktySestupne, Kind::YesNo, 0},
    {keys::Predvolba, Kind::Word, 0},
    {keys::Brana, Kind::Word, 0},
    {keys::Archivovat, Kind::YesNo, 1},
    {keys::VymazatText, Kind::YesNo, 1},
    {keys::VymazatCislo, Kind::YesNo, 0},
    {keys::PovolitZvuk, Kind::YesNo, 1},
    {keys::DoNoveZpravyPouzitCisloPrijemce, Kind::YesNo, 1},
    {keys::Novinky_ID, Kind::Integer, -1},
    {keys::Novinky_Cas, Kind::Integer, -1},
    {keys::Podpis_Vkladat, Kind::YesNo, 0},
    {keys::Pozice0Kontaktu, Kind::Byte, 2},
    {keys::Sirka0Kontaktu, Kind::Word, 180},
    {keys::PosledniSekce, Kind::Byte, 0},
    {keys::Kontakty_Skupina0, Kind::Integer, -1},
    {keys::TypUkladani, Kind::Byte, 0},
    {keys::PrvniSouborMediaListUspesneOtevren, Kind::YesNo, 0},
    {keys::PrvniSouborKontaktyUspesneOtevren, Kind::YesNo, 0},
    {keys::NezobrazovatViteZe, Kind::YesNo, 0},
    {keys::ZobrazovatOdkazDoporucitProgramZnamemu, Kind::YesNo, 1},
    {keys::ZalozkaMediaListu, Kind::Byte, 0},
    {keys::TypZobrazeniSloupcu, Kind::Byte, 0},
    {keys::PovolitZalohovaniMediaListu, Kind::YesNo, 0},
    {keys::PovolitZalohovaniKontaktu, Kind::YesNo, 0},
    {keys::ZobrazitNahled, Kind::YesNo, 1},
    {keys::VyskaNahledu, Kind::Word, 145},
    {keys::PovolitAutomatickouAktualizaci, Kind::YesNo, 1},
}};

// Relies on the three single-text kinds having consecutive values (ShortText to LongText); the
// text-array kinds lie outside this range and are handled separately.
bool isTextKind(std::uint8_t kind) {
  return kind >= Kind::ShortText && kind <= Kind::LongText;
}

// Width in bits of the length prefix of one text. LongText and Texts32 fall to the default 32, as
// does any non-text kind passed in.
int textBits(std::uint8_t kind) {
  switch (kind) {
    case Kind::ShortText:
    case Kind::Texts8:
      return 8;
    case Kind::Text:
    case Kind::Texts16:
      return 16;
    default:
      return 32;
  }
}

// A text its kind cannot hold is written under the next wider kind instead, so nothing is cut
// and no length is written that does not fit.
std::uint8_t textKindFor(std::uint8_t kind, std::size_t longest) {
  // Only widens, and a kind may widen twice: a ShortText too long even for a 16-bit length becomes
  // Text at the first test and LongText at the second. LongText and Texts32 are returned as given.
  if (kind == Kind::ShortText && longest > TNString::maxLengthFor(8)) {
    kind = Kind::Text;
  }
  if (kind == Kind::Text && longest > TNString::maxLengthFor(16)) {
    kind = Kind::LongText;
  }
  if (kind == Kind::Texts8 && longest > TNString::maxLengthFor(8)) {
    kind = Kind::Texts16;
  }
  if (kind == Kind::Texts16 && longest > TNString::maxLengthFor(16)) {
    kind = Kind::Texts32;
  }
  return kind;
}

// Byte width of one numeric value. Integer, Numbers32 and every other kind fall to the default 4.
int numberBytes(std::uint8_t kind) {
  switch (kind) {
    case Kind::Byte:
    case Kind::YesNo:
    case Kind::Numbers8:
      return 1;
    case Kind::Word:
    case Kind::Numbers16:
      return 2;
    default:
      return 4;
  }
}

// Accepts exactly the sixteen values of Kind. Without a known layout the reader could not tell
// where the next item starts, so readItem treats any other kind byte as damage.
bool isKnownKind(std::uint8_t kind) {
  switch (kind) {
    case Kind::Byte:
    case Kind::Word:
    case Kind::Integer:
    case Kind::YesNo:
    case Kind::ShortText:
    case Kind::Text:
    case Kind::LongText:
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime:
    case Kind::Numbers32:
    case Kind::Numbers8:
    case Kind::Numbers16:
    case Kind::Texts32:
    case Kind::Texts8:
    case Kind::Texts16:
      return true;
    default:
      return false;
  }
}

// One item from the stream, or nothing at damage: a truncated item, an unknown kind, or a count
// the rest of the stream cannot hold.
std::optional<TNSetupItem> readItem(BinaryReader& in) {
  TNSetupItem item;
  // The kind byte is checked before anything else is read, because it decides the layout of the
  // rest of the item; the name always has an 8-bit length.
  item.kind = in.u8();
  if (!in.ok() || !isKnownKind(item.kind) || !item.name.readText(in, 8)) {
    return std::nullopt;
  }
  switch (item.kind) {
    case Kind::Byte:
    case Kind::Word:
    case Kind::Integer:
      // Byte and Word are read unsigned, so a Word holding 65535 comes back as 65535, not -1. Only
      // Integer's four bytes can turn negative through the cast.
      item.number = static_cast<std::int32_t>(in.readUnsigned(numberBytes(item.kind)));
      break;
    case Kind::YesNo:
      item.number = in.flag() ? 1 : 0;
      break;
    case Kind::ShortText:
    case Kind::Text:
    case Kind::LongText:
      if (!item.text.readText(in, textBits(item.kind))) {
        return std::nullopt;
      }
      break;
    case Kind::Date:
      item.moment.readDate(in);
      break;
    case Kind::Time:
      item.moment.readTime(in, true, false);
      break;
    case Kind::DateTime:
      item.moment.readDateTime(in, true, false);
      break;
    case Kind::Numbers32:
    case Kind::Numbers8:
    case Kind::Numbers16: {
      const std::uint32_t count = in.u32();
      const int width = numberBytes(item.kind);
      // canHold checks the count against the bytes still left before reserve, so a damaged count
      // in the billions fails here instead of allocating. Each element takes width bytes.
      if (!in.ok() || !in.canHold(count, static_cast<std::uint64_t>(width))) {
        return std::nullopt;
      }
      item.numbers.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        item.numbers.push_back(static_cast<std::int32_t>(in.readUnsigned(width)));
      }
      // For the array kinds, number mirrors the element count, as setNumber keeps it.
      item.number = static_cast<std::int32_t>(count);
      break;
    }
    default: {  // the text arrays
      const std::uint32_t count = in.u32();
      const int bits = textBits(item.kind);
      // Each text takes at least its length prefix (bits / 8, that is 1, 2 or 4 bytes), which
      // bounds count before resize.
      if (!in.ok() || !in.canHold(count, static_cast<std::uint64_t>(bits / 8))) {
        return std::nullopt;
      }
      item.texts.resize(count);
      for (auto& text : item.texts) {
        if (!text.readText(in, bits)) {
          return std::nullopt;
        }
      }
      item.number = static_cast<std::int32_t>(count);
      break;
    }
  }
  // Catches reads that ran past the end inside cases that do not check for themselves, such as the
  // numbers and the moments.
  if (!in.ok()) {
    return std::nullopt;
  }
  return item;
}

bool writeText(BinaryWriter& out, std::string_view bytes, int bits) {
  return TNString(bytes).writeText(out, bits);
}

// The text is passed separately so that write can substitute a sealed or emptied credential. The
// kind is widened by that text's length, not by item.text.
void writeItem(BinaryWriter& out, const TNSetupItem& item, std::string_view text) {
  std::uint8_t kind = item.kind;
  if (isTextKind(kind)) {
    kind = textKindFor(kind, text.size());
  } else if (kind == Kind::Texts8 || kind == Kind::Texts16) {
    std::size_t longest = 0;
    for (const auto& t : item.texts) {
      longest = std::max(longest, static_cast<std::size_t>(t.length()));
    }
    kind = textKindFor(kind, longest);
  }
  // The widened kind is what goes to the file, so the length prefixes match what the reader
  // expects; the item in memory keeps its declared kind.
  out.u8(kind);
  (void)item.name.writeText(out, 8);
  switch (kind) {
    case Kind::Byte:
    case Kind::Word:
    case Kind::Integer:
      out.writeUnsigned(static_cast<std::uint32_t>(item.number), numberBytes(kind));
      break;
    case Kind::YesNo:
      out.flag(item.number != 0);
      break;
    case Kind::ShortText:
    case Kind::Text:
    case Kind::LongText:
      writeText(out, text, textBits(kind));
      break;
    case Kind::Date:
      item.moment.writeDate(out);
      break;
    case Kind::Time:
      item.moment.writeTime(out, true, false);
      break;
    case Kind::DateTime:
      item.moment.writeDateTime(out, true, false);
      break;
    case Kind::Numbers32:
    case Kind::Numbers8:
    case Kind::Numbers16:
      // The count written is the vector's size, not item.number.
      out.u32(static_cast<std::uint32_t>(item.numbers.size()));
      for (const auto n : item.numbers) {
        out.writeUnsigned(static_cast<std::uint32_t>(n), numberBytes(kind));
      }
      break;
    case Kind::Texts32:
    case Kind::Texts8:
    case Kind::Texts16:
      out.u32(static_cast<std::uint32_t>(item.texts.size()));
      for (const auto& t : item.texts) {
        (void)t.writeText(out, textBits(kind));
      }
      break;
    default:
      break;  // a kind without a value: the kind and the name are all there is
  }
}

}  // namespace

std::string defaultRecommendationText() {
  const std::string utf8 =
      std::string(
          "Ahoj,\r\nvyzkoušel jsem nový program na organizování filmů, hudby, knih a dalších "
          "médií. Jmenuje se Velmora a rád bych Ti ho doporučil.\r\nJe ke stažení na adrese ") +
      std::string(product::kDownloadPage) + "\r\n\r\nPřeji Ti hezký den...";
  // Built in UTF-8 and converted, so the returned bytes are in code page 1250, the form the
  // TextDoporuceni item holds.
  return cp1250::fromUtf8(utf8).bytes;
}

TNSetup::TNSetup() {
  resetToDefaults();
}

void TNSetup::resetToDefaults() {
  // clear also drops keptSealed_, so sealed values remembered from an earlier read are forgotten.
  // The defaults are then appended in list order, and that order is the order they take in the
  // file.
  clear();
  items_.reserve(kDefaults.size() + 24);
  for (const auto& d : kDefaults) {
    setNumber(d.key, d.number, d.kind);
  }
  setText(keys::TextDoporuceni, defaultRecommendationText(), Kind::Text);
}

// Linear search by exact byte comparison, so names are case-sensitive. findOrAppend only appends
// absent names, so at most one item matches.
int TNSetup::indexOf(std::string_view key) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].name.view() == key) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

TNSetupItem* TNSetup::find(std::string_view key) {
  const int index = indexOf(key);
  return index < 0 ? nullptr : &items_[static_cast<std::size_t>(index)];
}

const TNSetupItem* TNSetup::find(std::string_view key) const {
  const int index = indexOf(key);
  return index < 0 ? nullptr : &items_[static_cast<std::size_t>(index)];
}

// Returns a reference into items_. An append may reallocate, which invalidates pointers and
// references taken earlier through find.
TNSetupItem& TNSetup::findOrAppend(std::string_view key) {
  if (auto* item = find(key)) {
    return *item;
  }
  TNSetupItem item;
  item.name.assign(key);
  items_.push_back(std::move(item));
  return items_.back();
}

int TNSetup::setNumber(std::string_view key, std::int32_t value, std::uint8_t kind) {
  // A kind the reader does not know would make the whole rest of the file unreadable.
  if (!isKnownKind(kind)) {
    return -1;
  }
  TNSetupItem* item = nullptr;
  try {
    // findOrAppend may throw bad_alloc when the vector grows; the caller then gets -1 and nothing
    // has changed.
    item = &findOrAppend(key);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  item->kind = kind;
  const bool numberArray = kind >= Kind::Numbers32 && kind <= Kind::Numbers16;
  const bool textArray = kind >= Kind::Texts32 && kind <= Kind::Texts16;
  if (numberArray || textArray) {
    try {
      // A negative count takes the same path as a failed allocation: both arrays are emptied,
      // number becomes 0 and -1 is returned, while the item keeps the new kind.
      if (value < 0) {
        throw std::bad_alloc();
      }
      if (numberArray) {
        item->numbers.resize(static_cast<std::size_t>(value), 0);
      } else {
        item->texts.resize(static_cast<std::size_t>(value));
      }
    } catch (const std::exception&) {
      item->numbers.clear();
      item->texts.clear();
      item->number = 0;
      return -1;
    }
  }
  // For the other kinds only number changes; the text, moment and arrays keep what they held.
  item->number = value;
  // Looked up again because findOrAppend returns a reference, not a position.
  return indexOf(key);
}

int TNSetup::setText(std::string_view key, std::string_view text, std::uint8_t kind) {
  if (!isKnownKind(kind)) {
    return -1;
  }
  try {
    auto& item = findOrAppend(key);
    item.kind = kind;
    // When assign refuses the text, the item still exists with the new kind and -1 is returned.
    if (!item.text.assign(text)) {
      return -1;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return indexOf(key);
}

bool TNSetup::getYesNo(std::string_view key) const {
  return getNumber(key) != 0;
}

std::int32_t TNSetup::getNumber(std::string_view key) const {
  const int index = indexOf(key);
  // Any kind answers with its number field; for an array item this is the element count.
  return index < 0 ? 0 : items_[static_cast<std::size_t>(index)].number;
}

TNString TNSetup::getText(std::string_view key) const {
  const int index = indexOf(key);
  return index < 0 ? TNString{} : items_[static_cast<std::size_t>(index)].text;
}

std::int32_t TNSetup::getTextLength(std::string_view key) const {
  const int index = indexOf(key);
  return index < 0 ? 0 : items_[static_cast<std::size_t>(index)].text.length();
}

bool TNSetup::isCredential(std::string_view key) {
  // Matched by exact name; only these three keys are sealed on write and opened on read.
  return key == keys::ZapamatovaneHesloDB || key == keys::VlozeneHesloDB || key == keys::Proxy_Pass;
}

ReadStatus TNSetup::read(BinaryReader& in, SecretBox* secrets) {
  // The header must carry kMagic and exactly kVersion; any other version counts as a wrong format.
  if (readFileHeader(in, kMagic) != kVersion) {
    return ReadStatus::WrongFormat;
  }
  const std::uint32_t count = in.u32();
  if (!in.ok()) {
    return ReadStatus::Damaged;
  }
  // Items are merged over the current list, so defaults the file does not mention keep their
  // default values; call clear first to keep only the file's items.
  for (std::uint32_t i = 0; i < count; ++i) {
    auto item = readItem(in);
    if (!item) {
      return ReadStatus::Damaged;
    }
    // A protected value this user's key cannot open is kept as it is, so that nothing is lost
    // and the next save writes it back unchanged; as a password it simply does not match.
    if (isCredential(item->name.view()) && SecretBox::isProtected(item->text.view())) {
      // Without a box, every protected credential goes to keptSealed_ as read.
      const auto secret = secrets ? secrets->unprotect(item->text.view()) : std::nullopt;
      if (secret) {
        item->text.assign(*secret);
      } else {
        keptSealed_.push_back(item->text.str());
      }
    }
    // Merging by name means that a file listing a name twice keeps its last value, in the position
    // of the first.
    TNSetupItem& stored = findOrAppend(item->name.view());
    stored = std::move(*item);
  }
  return ReadStatus::Ok;
}

bool TNSetup::write(BinaryWriter& out, SecretBox* secrets) const {
  writeFileHeader(out, kMagic, kVersion);
  out.u32(static_cast<std::uint32_t>(items_.size()));
  for (const auto& item : items_) {
    std::string text = item.text.str();
    // Only what was read sealed and could not be opened is written as it is; anything else,
    // even a password that merely looks sealed, is sealed here.
    const bool sealedAsRead =
        std::find(keptSealed_.begin(), keptSealed_.end(), text) != keptSealed_.end();
    if (isCredential(item.name.view()) && !text.empty() && !sealedAsRead) {
      // A secret that cannot be protected is left out rather than written in the clear.
      text = secrets ? secrets->protect(text).value_or(std::string{}) : std::string{};
    }
    writeItem(out, item, text);
  }
  return out.ok();
}

ReadStatus TNSetup::load(const std::filesystem::path& file, SecretBox* secrets) {
  // A file that cannot be opened leaves the current items as they are.
  auto in = FileReader::open(file);
  if (!in) {
    return ReadStatus::CannotOpen;
  }
  return read(*in, secrets);
}

bool TNSetup::save(const std::filesystem::path& file, SecretBox* secrets,
                   std::string* error) const {
  AtomicFileWriter out(file);
  // Only a successful commit replaces the file, and commit's error text is passed back only when
  // the caller asks for it.
  write(out, secrets);
  if (!out.commit()) {
    if (error != nullptr) {
      *error = out.error();
    }
    return false;
  }
  return true;
}

}  // namespace velmora
