#pragma once

#include <filesystem>

namespace velmora {
class Clock;
class Collation;
}  // namespace velmora

namespace velmora::test {

// Saves a new catalogue named "Filmy" with `count` audio records named "Album 1" … to path,
// protected by the password when one is given. False when it could not be saved.
[[nodiscard]] bool saveCatalogue(const std::filesystem::path& path, const Collation& order,
                                 const Clock& clock, int count, const char* password = nullptr);

}  // namespace velmora::test
