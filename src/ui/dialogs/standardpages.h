#pragma once

#include "ui/dialogs/dialogpageregistry.h"

namespace velmora::ui {

// The program's dialog pages: every row of the page table and the class of each page built.
DialogPageRegistry standardDialogPages();

}  // namespace velmora::ui
