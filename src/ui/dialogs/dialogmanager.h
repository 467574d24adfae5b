#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "core/app/appshell.h"
#include "ui/common/services.h"
#include "ui/dialogs/dialogpageregistry.h"

namespace velmora::ui {

class DialogHost;

// Opens dialog pages modally and keeps the table of open dialogs: at most 32 at a time, a
// nested dialog taking the slot after the one that opened it. The main window owns it; pages
// reach it through their context to open nested dialogs.
class DialogManager {
 public:
  static constexpr int kMaxOpen = 32;
  using PlacementSource = std::function<WindowPlacement()>;

  // `placement` gives the main window's values stored when a page's confirm saves the settings.
  DialogManager(Services services, QWidget* mainWindow, DialogPageRegistry pages,
                PlacementSource placement);
  ~DialogManager();
  DialogManager(const DialogManager&) = delete;
  DialogManager& operator=(const DialogManager&) = delete;

  // Opens the page on an item (`index`, -1 for a new one) with a page-specific `kind`, and
  // returns when the dialog has closed. The page reports through the data it changed and the
  // outcome fields of the application state.
  void open(std::string_view pageName, std::int32_t index, std::int32_t kind);

  [[nodiscard]] int count() const { return count_; }
  // The dialog in a slot; nullptr for an empty slot.
  [[nodiscard]] DialogHost* window(int slot) const;
  [[nodiscard]] QWidget* mainWindow() const { return mainWindow_.data(); }
  [[nodiscard]] const DialogPageRegistry& pages() const { return pages_; }
  // Puts another class behind a page name; tests stand a probe in for a page with it.
  void setPageCreator(std::string_view pageName, DialogPageCreator creator) {
    pages_.setCreator(pageName, std::move(creator));
  }

  // Stores the main window's values, writes the registry values and saves the settings file.
  bool saveSettings();

 private:
  Services services_;
  QPointer<QWidget> mainWindow_;
  DialogPageRegistry pages_;
  PlacementSource placement_;
  std::array<DialogHost*, kMaxOpen> table_{};
  int count_ = 0;
};

}  // namespace velmora::ui
