#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

class TNSetup;

// A section of the main window (the catalogue is the only one).
struct TNSekce {
  std::int32_t id = 0;
  std::string displayName;
  std::string pageName;
  std::string buttonName;
};

// The application state: version, sections with their status texts, and the fields through
// which dialog pages report back to their callers. Texts here are the program's own (UTF-8).
class TNGlobal {
 public:
  static constexpr int kStatusSlots = 16;

  TNGlobal();

  // Product and version.
  std::string productName;
  std::int32_t majorVersion = 0;
  std::int32_t minorVersion = 0;
  std::int32_t versionNumber = 0;  // major * 100 + minor
  std::string versionSuffix;
  std::string versionText;         // "1.08"
  std::string compactVersionText;  // "108"

  // "Velmora 1.08", with the suffix when there is one.
  [[nodiscard]] std::string fullVersionText() const;

  // Sections and their status texts.
  std::vector<TNSekce> sections;
  std::int32_t currentSection = 0;
  std::int32_t lastSection = 0;
  std::array<std::string, kStatusSlots> statusTexts;

  // Registers a section; its id is its number from 1 upwards.
  void addSection(std::string displayName, std::string pageName, std::string buttonName);
  // Stores the text of a slot (others are ignored) and shows it when the slot is current.
  void setStatusText(std::string text, int slot);
  // Makes a section current (-1: the one stored in PosledniSekce), stores it in PosledniSekce
  // and shows its status text. Returns the index activated, or -1 for no such section.
  int activateSection(int index, TNSetup& setup);
  // Called with the text whenever the shown status text changes.
  std::function<void(const std::string&)> onStatusText;

  // Online session open.
  bool online = false;

  // What the last file dialog returned.
  std::string dialogFileName;
  std::int32_t dialogFilterIndex = 0;

  // Outcomes of dialog pages; the caller clears the one it reads before opening the page.
  std::int32_t chosenRecordKind = 0;  // 0 none, 1 audio, 2 video, 3 book
  bool recordSaved = false;
  bool databasePasswordAccepted = false;
  std::int32_t chosenContact = -1;
  bool acceptFoundRecord = false;
  // What the automatic fill found, for the page "AutomatickyZaznam" (code page 1250, CR LF).
  std::string foundRecordSummary;
};

}  // namespace velmora
