#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/tnstring.h"

namespace velmora::online {

// One item of the service's answer, [name:value:].
struct TNWebDataItem {
  TNString name;
  TNString text;            // the value with its escapes removed
  std::int32_t number = 0;  // the value when it is digits only (empty gives 0), otherwise 0
};

// A parsed answer: the items in the order they occur; several may share a name.
class TNWebData {
 public:
  // Reads every [name:value:] item of an answer (the syntax of protocol/answer.h).
  static TNWebData parse(std::string_view answer);

  [[nodiscard]] const std::vector<TNWebDataItem>& items() const { return items_; }
  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
  [[nodiscard]] const TNWebDataItem& operator[](std::int32_t i) const {
    return items_[static_cast<std::size_t>(i)];
  }
  // The position of the first item at start or later named exactly name, or -1. Repeated items
  // are walked by searching again from the found position plus 1.
  [[nodiscard]] std::int32_t find(std::string_view name, std::int32_t start = 0) const;
  // The first item named name, or nullptr.
  [[nodiscard]] const TNWebDataItem* item(std::string_view name) const;

 private:
  std::vector<TNWebDataItem> items_;
};

}  // namespace velmora::online
