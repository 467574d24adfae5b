/*
 * Runs each operation over the five lists in one fixed order, kategorie, keyWords, regiony, zvuky
 * and titulky, joined by &&, so the first failure stops the chain and leaves the later lists
 * untouched.
 */
#include "core/catalogue/cataloguelookups.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {

bool CatalogueLookups::resetToDefaults(const Collation& order) {
  return kategorie.resetToDefaults(order) && keyWords.resetToDefaults(order) &&
         regiony.resetToDefaults(order) && zvuky.resetToDefaults(order) &&
         titulky.resetToDefaults(order);
}

bool CatalogueLookups::copyFrom(const CatalogueLookups& other) {
  return kategorie.copyFrom(other.kategorie) && keyWords.copyFrom(other.keyWords) &&
         regiony.copyFrom(other.regiony) && zvuky.copyFrom(other.zvuky) &&
         titulky.copyFrom(other.titulky);
}

bool CatalogueLookups::read(BinaryReader& in, int formatVersion) {
  if (!kategorie.read(in) || !keyWords.read(in)) {
    return false;
  }
  // In version 1 files the lookups end after keyWords; success then rests on the reader still
  // being ok.
  if (formatVersion < 2) {
    return in.ok();
  }
  return regiony.read(in) && zvuky.read(in) && titulky.read(in);
}

bool CatalogueLookups::write(BinaryWriter& out) const {
  return kategorie.write(out) && keyWords.write(out) && regiony.write(out) && zvuky.write(out) &&
         titulky.write(out);
}

}  // namespace velmora
