#pragma once

#include <QListWidget>
#include <cstdint>
#include <vector>

namespace velmora {
class TNLookupList;
}

namespace velmora::ui {

// A check list over a lookup list (categories, keywords, regions, sound tracks, subtitles) that
// edits a record's identifiers of its entries. Every check or uncheck rebuilds the identifiers
// at once: those of the checked entries, in the lookup list's order.
class IdCheckList final : public QListWidget {
  Q_OBJECT

 public:
  explicit IdCheckList(const char* objectName, QWidget* parent = nullptr);

  // The lookup list's names in its order, checked where ids holds the entry's identifier, with
  // no selection. Identifiers of entries no longer in the list stay in ids until the next
  // change and show nothing. ids must outlive the list's use of it.
  void show(const TNLookupList& list, std::vector<std::int32_t>& ids);

 private:
  void rebuild();

  std::vector<std::int32_t> entryIds_;
  std::vector<std::int32_t>* ids_ = nullptr;
};

}  // namespace velmora::ui
