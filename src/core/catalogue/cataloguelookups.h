#pragma once

#include "core/catalogue/mediakategorie.h"
#include "core/catalogue/mediakeywords.h"
#include "core/catalogue/mediavideoregiony.h"
#include "core/catalogue/mediavideotitulky.h"
#include "core/catalogue/mediavideozvuky.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;
class Collation;

// The five lookup lists of a catalogue, in the order the catalogue file keeps them. The catalogue
// holds two: the stored lists and the editing copies of the list editors.
struct CatalogueLookups {
  TNMediaKategorie kategorie;
  TNMediaKeyWords keyWords;
  TNMediaVideoRegiony regiony;
  TNMediaVideoZvuky zvuky;
  TNMediaVideoTitulky titulky;

  // Every list to its built-in entries (their counters go on). False when memory runs out.
  [[nodiscard]] bool resetToDefaults(const Collation& order);
  // Copies of the other's lists. False when memory runs out.
  [[nodiscard]] bool copyFrom(const CatalogueLookups& other);

  // Format version 2 stores all five lists; version 1 only categories and keywords (the other
  // three then keep what they hold). False for a damaged list; the source then fails too.
  [[nodiscard]] bool read(BinaryReader& in, int formatVersion);
  // Always all five.
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const CatalogueLookups&, const CatalogueLookups&) = default;
};

}  // namespace velmora
