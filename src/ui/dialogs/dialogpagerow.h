#pragma once

#include <string_view>

namespace velmora::ui {

// The two buttons of the button bar for one page. In the hints "%1" stands for the window's
// caption.
struct ButtonSetup {
  bool confirmShown = true;  // a hidden confirm button is disabled too
  std::string_view confirmCaption = "Uložit";
  std::string_view confirmHint = "Uloží provedené změny a zavře okno %1";
  int confirmWidth = 93;
  std::string_view closeCaption = "Zavřít";
  std::string_view closeHint = "Zavře okno %1 bez uložení změn";
  int closeWidth = 93;
};

// One row of the table of dialog pages.
struct DialogPageRow {
  int number = 0;  // the page's number; its controls carry it in their names
  std::string_view name;
  std::string_view caption;
  std::string_view title;
  std::string_view subtitle;
  int bodyWidth = 0;
  int bodyHeight = 0;
  ButtonSetup buttons;
  bool band = true;            // shows the title band (when the settings allow it)
  bool savesSettings = false;  // a confirm also saves the settings file
  bool savesContacts = false;  // a confirm also saves modified contacts to their file
};

}  // namespace velmora::ui
