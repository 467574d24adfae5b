#pragma once

#include <cstdint>
#include <vector>

#include "core/catalogue/mediaitem.h"
#include "core/catalogue/mediakategorie.h"
#include "core/catalogue/mediakeywords.h"
#include "core/catalogue/mediapujcky.h"

namespace velmora::test {

// A catalogue file of format version 1, put together section by section as the older program
// wrote it: one column set (a single column "slStary"), only categories and keywords, the records
// in the record layout of version 1. The header holds the application "Velmora", created
// 2.3.2001 04:05:06, saved 3.4.2002 05:06:07, the name "Stará databáze", the owner "Jan", no
// protection or password and the note "Poznámka"; the record counter is nextId.
std::vector<std::uint8_t> versionOneCatalogue(const std::vector<const TNMediaItem*>& records,
                                              TNMediaPujcky& loans,
                                              const TNMediaKategorie& kategorie,
                                              const TNMediaKeyWords& keyWords, std::int32_t nextId);

}  // namespace velmora::test
