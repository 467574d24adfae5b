#pragma once

#include <cstdint>

#include "core/app/appobjects.h"
#include "ui/common/services.h"
#include "ui/dialogs/dialogpagerow.h"

namespace velmora::ui {

class DialogManager;

// What a page works with, handed over by the dialog host: the program's objects and seams, the
// dialog manager for nested dialogs, the page's row and the two numbers it was opened with.
struct DialogContext {
  Services services;
  DialogManager& dialogs;
  const DialogPageRow& row;
  std::int32_t index = -1;  // the item the page works on; -1 or out of range: a new item
  std::int32_t kind = 0;    // a page-specific number

  // The application state, with the outcome fields the caller reads after the dialog.
  [[nodiscard]] TNGlobal& global() const { return services.objects.global; }
  [[nodiscard]] TNSetup& setup() const { return services.objects.setup; }
};

}  // namespace velmora::ui
