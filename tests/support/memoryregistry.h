/*
 * Declares the in-memory Registry for tests, mapping key to name to a value that is either a
 * string or a 32-bit integer. keys is public so that a test can seed or inspect values directly,
 * without going through the overrides.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "core/app/registry.h"

namespace velmora::test {

// A registry held in memory.
class MemoryRegistry final : public Registry {
 public:
  using Value = std::variant<std::string, std::int32_t>;

  [[nodiscard]] bool keyExists(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> readString(std::string_view key,
                                                      std::string_view name) const override;
  [[nodiscard]] std::optional<std::int32_t> readInteger(std::string_view key,
                                                        std::string_view name) const override;
  bool writeString(std::string_view key, std::string_view name, std::string_view value) override;
  bool writeInteger(std::string_view key, std::string_view name, std::int32_t value) override;
  bool removeKey(std::string_view key) override;

  // keyExists looks only at this outer level, so a key with an empty inner map still counts as
  // existing.
  std::map<std::string, std::map<std::string, Value>> keys;

 private:
  [[nodiscard]] const Value* find(std::string_view key, std::string_view name) const;
};

}  // namespace velmora::test
