#pragma once

#include <filesystem>
#include <functional>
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
// made on first use, and only where no file of its name exists: a key that exists but cannot be
// read (no right to it, no file handles left, an I/O error, a folder in its place, a damaged
// file) is reported through onKeyProblem, once a run, and is never replaced, since every
// password sealed with it would be lost with it. Nothing is sealed or opened until it can be
// read again.
class SodiumSecretBox final : public SecretBox {
 public:
  explicit SodiumSecretBox(std::filesystem::path keyFile,
                           std::function<void(const std::string&)> onKeyProblem = {});

  [[nodiscard]] std::optional<std::string> protect(std::string_view secret) override;
  [[nodiscard]] std::optional<std::string> unprotect(std::string_view stored) override;

  // The message about the last key that could not be read; empty when there was none.
  [[nodiscard]] const std::string& keyProblem() const { return problem_; }

 private:
  enum class KeyRead { Read, Missing, Failed };

  bool loadKey(bool createWhenMissing);
  KeyRead readKey();
  void keyProblem(std::string why);

  std::filesystem::path keyFile_;
  std::function<void(const std::string&)> onKeyProblem_;
  std::string key_;
  std::string problem_;
  bool reported_ = false;
};

}  // namespace velmora
