/*
 * Implements the Registry interface over the public two-level map keys, first by key, then by
 * name. Reads go through find and return nothing when either level is missing or the stored
 * variant holds the other type, so a string read of an integer gives nullopt. Writes create the
 * key as needed, overwrite any earlier value whatever its type, and always report success.
 */
#include "support/memoryregistry.h"

namespace velmora::test {

const MemoryRegistry::Value* MemoryRegistry::find(std::string_view key,
                                                  std::string_view name) const {
  // The map's ordering is std::less<std::string>, which does not accept string_view, so each
  // lookup first builds a std::string.
  const auto k = keys.find(std::string(key));
  if (k == keys.end()) {
    return nullptr;
  }
  const auto v = k->second.find(std::string(name));
  return v == k->second.end() ? nullptr : &v->second;
}

bool MemoryRegistry::keyExists(std::string_view key) const {
  return keys.find(std::string(key)) != keys.end();
}

std::optional<std::string> MemoryRegistry::readString(std::string_view key,
                                                      std::string_view name) const {
  const Value* value = find(key, name);
  if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
    return std::nullopt;
  }
  return std::get<std::string>(*value);
}

std::optional<std::int32_t> MemoryRegistry::readInteger(std::string_view key,
                                                        std::string_view name) const {
  const Value* value = find(key, name);
  if (value == nullptr || !std::holds_alternative<std::int32_t>(*value)) {
    return std::nullopt;
  }
  return std::get<std::int32_t>(*value);
}

bool MemoryRegistry::writeString(std::string_view key, std::string_view name,
                                 std::string_view value) {
  keys[std::string(key)][std::string(name)] = std::string(value);
  return true;
}

bool MemoryRegistry::writeInteger(std::string_view key, std::string_view name, std::int32_t value) {
  keys[std::string(key)][std::string(name)] = value;
  return true;
}

bool MemoryRegistry::removeKey(std::string_view key) {
  // Drops every name under the key; a missing key is a no-op that still returns true.
  keys.erase(std::string(key));
  return true;
}

}  // namespace velmora::test
