#pragma once

#include <QPixmap>
#include <cstdint>
#include <filesystem>

// The main window's small pictures. They are drawn here rather than shipped as files; only the
// placeholder of a missing cover is a file in the program's folder.
namespace velmora::ui {

inline constexpr int kSmallIconSide = 16;

// The 16-pixel picture of a record kind (audio, video, book); a null pixmap for another kind.
[[nodiscard]] QPixmap kindIcon(std::int32_t typ);

// The online panel's two pictures.
[[nodiscard]] QPixmap onlineIcon(bool connected);

// The status bar's action pictures, by their index in the list.
enum class ActionIcon : int { Working = 0, Transfer = 1, Done = 2, Warning = 3 };
inline constexpr int kActionIconCount = 4;
// A null pixmap for an index outside the list.
[[nodiscard]] QPixmap actionIcon(int index);

// The pictures of the quick buttons (pFast) and of the side bar's buttons.
enum class CommandIcon {
  NewFile,
  OpenFile,
  SaveFile,
  Copy,
  Cut,
  Paste,
  Delete,
  NewRecord,
  EditRecord,
  LendRecord,
  Loans,
  AddressBook,
  Help,
};
[[nodiscard]] QPixmap commandIcon(CommandIcon icon);

// "neni.bmp" in the program's folder: shown where a record has no cover. A null pixmap when
// the file is missing or unreadable.
[[nodiscard]] QPixmap loadCoverPlaceholder(const std::filesystem::path& programFolder);

}  // namespace velmora::ui
