#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs/dialogpagerow.h"

namespace velmora::ui {

class DialogPage;
struct DialogContext;

using DialogPageCreator = std::function<std::unique_ptr<DialogPage>(const DialogContext&)>;

// The pages the dialog window can show: their rows and the classes that build them, by page
// name. A page opens only with both.
class DialogPageRegistry {
 public:
  // Adds rows; a row replaces the one of the same name. The texts of a row must outlive the
  // registry (string literals).
  void addRows(std::span<const DialogPageRow> rows);
  void addRow(const DialogPageRow& row) { addRows(std::span(&row, 1)); }
  void setCreator(std::string_view name, DialogPageCreator creator);
  template <typename Page>
  void setPage(std::string_view name) {
    setCreator(name, [](const DialogContext& context) { return std::make_unique<Page>(context); });
  }

  [[nodiscard]] const DialogPageRow* find(std::string_view name) const;
  [[nodiscard]] const DialogPageCreator* creator(std::string_view name) const;

 private:
  std::vector<DialogPageRow> rows_;
  std::map<std::string, DialogPageCreator, std::less<>> creators_;
};

}  // namespace velmora::ui
