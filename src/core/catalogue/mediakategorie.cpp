/*
 * Builds the built-in category names and hands them to the lookup list base, which is asked to
 * sort them. The names are converted once, on first use, and every TNMediaKategorie starts from
 * that same list.
 */
#include "core/catalogue/mediakategorie.h"

#include <array>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// In the order they are added, which numbers them.
constexpr std::array<std::string_view, 77> kNames = {
    "Blues",       "Country",       "Dance",       "Folk",        "Hard metal", "Hard punk",
    "Hard rock",   "Hip Hop",       "Hudební DVD", "Idol",        "Jazz",       "Klasika",
    "Metal",       "Mluvené slovo", "New Age",     "Opera",       "Pop",        "Punk",
    "R&B",         "Rap",           "Relaxace",    "Rock",        "Rock&Roll",  "Soul",
    "Sound Track", "SuperStar",     "Vocal",       "World Music", "Blu-ray",    "Akční",
    "Animovaný",   "Český",         "Světový",     "Dobrodružný", "Dokument",   "Drama",
    "Erotika",     "Historický",    "Horor",       "Hudební",     "Komedie",    "Krimi",
    "Rodinný",     "Romantika",     "Sci-Fi",      "Fantasy",     "Sport",      "Story",
    "Seriál",      "Thiller",       "Válečný",     "Western",     "Zábavný",    "Životopisný",
    "Citáty",      "Detektivka",    "Lékařský",    "Komiks",      "Román",      "Pro ženy",
    "Pro muže",    "Pro děti",      "Nepřístupné", "Fan film",    "Naučný",     "Beletrie",
    "Poezie",      "Kuchařka",      "Sport",       "Psychologie", "Sociologie", "Zahrada",
    "Umění",       "Sport",         "Bydlení",     "Cestopis",    "Počítače",
};

// A function-local static, so lookupDefaults converts the names only on the first construction and
// later lists reuse the result.
const std::vector<TNString>& defaults() {
  static const std::vector<TNString> names = lookupDefaults(kNames);
  return names;
}

}  // namespace

// Passing sortDefaults true asks the base to sort the built-in names; the keyword list passes
// false.
TNMediaKategorie::TNMediaKategorie() : TNLookupList(defaults(), /*sortDefaults=*/true) {}

}  // namespace velmora
