/*
 * Keeps page rows in a vector, searched by name in order, and creators in a map keyed by name.
 */
#include "ui/dialogs/dialogpageregistry.h"

#include <algorithm>

namespace velmora::ui {

void DialogPageRegistry::addRows(std::span<const DialogPageRow> rows) {
  for (const DialogPageRow& row : rows) {
    const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const DialogPageRow& known) {
      return known.name == row.name;
    });
    // A row with a known name overwrites it in place, so the last row added for a name wins.
    if (same != rows_.end()) {
      *same = row;
    } else {
      rows_.push_back(row);
    }
  }
}

void DialogPageRegistry::setCreator(std::string_view name, DialogPageCreator creator) {
  creators_.insert_or_assign(std::string(name), std::move(creator));
}

const DialogPageRow* DialogPageRegistry::find(std::string_view name) const {
  const auto row = std::find_if(rows_.begin(), rows_.end(),
                                [&](const DialogPageRow& known) { return known.name == name; });
  return row != rows_.end() ? &*row : nullptr;
}

const DialogPageCreator* DialogPageRegistry::creator(std::string_view name) const {
  const auto found = creators_.find(name);
  // An empty function counts as no creator, so such a page does not open.
  return found != creators_.end() && found->second ? &found->second : nullptr;
}

}  // namespace velmora::ui
