#pragma once

namespace velmora {

// How reading one of the program's files went.
enum class ReadStatus {
  Ok,
  CannotOpen,   // missing or unreadable
  WrongFormat,  // foreign magic or a version this program does not read
  Damaged,      // truncated or inconsistent content
};

}  // namespace velmora
