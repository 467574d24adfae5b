#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Protects secrets (stored passwords) for the current OS user: the protected form can be turned
// back only on this account, never from the file that holds it alone.
class SecretBox {
 public:
  virtual ~SecretBox() = default;

  // The protected form, which starts with kMarker; nothing when protection is not available.
  [[nodiscard]] virtual std::optional<std::string> protect(std::string_view secret) = 0;
  // The secret behind a protected form; nothing when it was not made with this user's key.
  [[nodiscard]] virtual std::optional<std::string> unprotect(std::string_view stored) = 0;

  // Tells a protected value from the plain text an older file may hold.
  static bool isProtected(std::string_view stored) { return stored.starts_with(kMarker); }
  static constexpr std::string_view kMarker = "$vbox1$";
};

// libsodium secretbox with a random key kept in a file only the user may read (0600). The key is
// made on first use.
class SodiumSecretBox final : public SecretBox {
 public:
  explicit SodiumSecretBox(std::filesystem::path keyFile);

  [[nodiscard]] std::optional<std::string> protect(std::string_view secret) override;
  [[nodiscard]] std::optional<std::string> unprotect(std::string_view stored) override;

 private:
  bool loadKey(bool createWhenMissing);

  std::filesystem::path keyFile_;
  std::string key_;
};

}  // namespace velmora
