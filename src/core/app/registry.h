#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The per-user key of the program in the system's registry. Key names look like
// "Software\Orvanta\Velmora 1" (with " [login]" while a user is signed in).
class Registry {
 public:
  virtual ~Registry() = default;

  [[nodiscard]] virtual bool keyExists(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<std::string> readString(std::string_view key,
                                                              std::string_view name) const = 0;
  [[nodiscard]] virtual std::optional<std::int32_t> readInteger(std::string_view key,
                                                                std::string_view name) const = 0;
  // Both create the key when missing; false when the value could not be stored.
  virtual bool writeString(std::string_view key, std::string_view name, std::string_view value) = 0;
  virtual bool writeInteger(std::string_view key, std::string_view name, std::int32_t value) = 0;
  // Removes the key with all its values; true when it is gone (or never existed).
  virtual bool removeKey(std::string_view key) = 0;
};

}  // namespace velmora
