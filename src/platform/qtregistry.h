#pragma once

#include <memory>

#include "core/app/registry.h"

class QSettings;

namespace velmora::platform {

// The registry as INI files of QSettings: the key "Software\<organisation>\<application>" is the
// file <application>.ini in the user's configuration folder of <organisation>.
class QtRegistry final : public Registry {
 public:
  [[nodiscard]] bool keyExists(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> readString(std::string_view key,
                                                      std::string_view name) const override;
  [[nodiscard]] std::optional<std::int32_t> readInteger(std::string_view key,
                                                        std::string_view name) const override;
  bool writeString(std::string_view key, std::string_view name, std::string_view value) override;
  bool writeInteger(std::string_view key, std::string_view name, std::int32_t value) override;
  // Deletes the key's file.
  bool removeKey(std::string_view key) override;

 private:
  static std::unique_ptr<QSettings> open(std::string_view key);
};

}  // namespace velmora::platform
