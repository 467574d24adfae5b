/*
 * Builds the application's shared state. The constructor derives the version number and both
 * version texts from the product constants. Sections are registered in order, and each section
 * index has its own status-text slot. setStatusText and activateSection share currentSection, so a
 * stored text reaches onStatusText only while its slot is the current section, and activating a
 * section pushes the text it already holds.
 */
#include "core/app/tnglobal.h"

#include <cstdio>

#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"

namespace velmora {

TNGlobal::TNGlobal()
    : productName(product::kName),
      majorVersion(product::kMajorVersion),
      minorVersion(product::kMinorVersion),
      versionNumber(product::kMajorVersion * 100 + product::kMinorVersion),
      versionSuffix(product::kVersionSuffix) {
  char text[32];
  // With major 1 and minor 8, versionNumber is 108, this format gives "1.08" and the next one
  // "108". The %02d keeps a one-digit minor two digits wide, so the two texts never collide with a
  // two-digit minor.
  std::snprintf(text, sizeof text, "%d.%02d", majorVersion, minorVersion);
  versionText = text;
  std::snprintf(text, sizeof text, "%d%02d", majorVersion, minorVersion);
  compactVersionText = text;
}

std::string TNGlobal::fullVersionText() const {
  std::string text = productName + " " + versionText;
  if (!versionSuffix.empty()) {
    text += " " + versionSuffix;
  }
  return text;
}

void TNGlobal::addSection(std::string displayName, std::string pageName, std::string buttonName) {
  // The id is the count after insertion, so the first section gets 1 and ids follow the order of
  // registration.
  sections.push_back(TNSekce{static_cast<std::int32_t>(sections.size()) + 1, std::move(displayName),
                             std::move(pageName), std::move(buttonName)});
}

void TNGlobal::setStatusText(std::string text, int slot) {
  if (slot < 0 || slot >= kStatusSlots) {
    return;
  }
  statusTexts[static_cast<std::size_t>(slot)] = std::move(text);
  if (slot == currentSection && onStatusText) {
    onStatusText(statusTexts[static_cast<std::size_t>(slot)]);
  }
}

int TNGlobal::activateSection(int index, TNSetup& setup) {
  if (index == -1) {
    index = setup.getNumber(keys::PosledniSekce);
  }
  // Besides naming a registered section, the index must have a status slot, so only the first
  // kStatusSlots sections can be activated. A rejected index leaves currentSection, lastSection
  // and the stored setting untouched.
  if (index < 0 || index >= static_cast<int>(sections.size()) || index >= kStatusSlots) {
    return -1;
  }
  setup.setNumber(keys::PosledniSekce, index, TNSetup::Byte);
  lastSection = currentSection;
  currentSection = index;
  if (onStatusText) {
    onStatusText(statusTexts[static_cast<std::size_t>(index)]);
  }
  return index;
}

}  // namespace velmora
