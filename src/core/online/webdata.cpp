/*
 * Turns a service answer into a TNWebData. parse copies each item from parseAnswer, in order, as
 * name, text and number. find and item search that list one by one by exact, case-sensitive name.
 */
#include "core/online/webdata.h"

#include "protocol/answer.h"

namespace velmora::online {

TNWebData TNWebData::parse(std::string_view answer) {
  TNWebData data;
  const std::vector<AnswerItem> items = parseAnswer(answer);
  data.items_.reserve(items.size());
  for (const AnswerItem& item : items) {
    data.items_.push_back({TNString(std::string_view(item.name)),
                           TNString(std::string_view(item.text)), item.number});
  }
  return data;
}

std::int32_t TNWebData::find(std::string_view name, std::int32_t start) const {
  // A negative start counts as 0, so find(name, -5) searches from the first item; a start at or
  // past count() returns -1 at once.
  for (std::int32_t i = start < 0 ? 0 : start; i < count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].name.view() == name) {
      return i;
    }
  }
  return -1;
}

const TNWebDataItem* TNWebData::item(std::string_view name) const {
  const std::int32_t at = find(name);
  return at < 0 ? nullptr : &items_[static_cast<std::size_t>(at)];
}

}  // namespace velmora::online
