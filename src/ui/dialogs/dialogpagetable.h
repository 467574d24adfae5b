#pragma once

#include <span>

#include "ui/dialogs/dialogpagerow.h"

namespace velmora::ui {

// Every page of the dialog window: caption, titles, body size and buttons.
std::span<const DialogPageRow> dialogPageTable();

}  // namespace velmora::ui
