#include "core/app/secretbox.h"

#include <sodium.h>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/base/atomicfile.h"

namespace velmora {

SodiumSecretBox::SodiumSecretBox(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

bool SodiumSecretBox::loadKey(bool createWhenMissing) {
  if (key_.size() == crypto_secretbox_KEYBYTES) {
    return true;
  }
  if (sodium_init() < 0) {
    return false;
  }
  std::ifstream in(keyFile_, std::ios::binary);
  if (in) {
    std::string key(crypto_secretbox_KEYBYTES + 1, '\0');
    in.read(key.data(), static_cast<std::streamsize>(key.size()));
    if (in.gcount() != static_cast<std::streamsize>(crypto_secretbox_KEYBYTES)) {
      return false;  // a damaged key file is never replaced: it may still be repaired
    }
    key.resize(crypto_secretbox_KEYBYTES);
    key_ = std::move(key);
    return true;
  }
  if (!createWhenMissing) {
    return false;
  }
  std::string key(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  std::error_code error;
  std::filesystem::create_directories(keyFile_.parent_path(), error);
  if (!writeFileAtomically(keyFile_, key.data(), key.size(), nullptr, 0600)) {
    return false;
  }
  key_ = std::move(key);
  return true;
}

std::optional<std::string> SodiumSecretBox::protect(std::string_view secret) {
  if (!loadKey(true)) {
    return std::nullopt;
  }
  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                    secret.size());
  unsigned char* nonce = sealed.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key_.data()));
  std::string encoded(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL),
                      '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  encoded.resize(encoded.find('\0'));
  return std::string(kMarker) + encoded;
}

std::optional<std::string> SodiumSecretBox::unprotect(std::string_view stored) {
  if (!isProtected(stored) || !loadKey(false)) {
    return std::nullopt;
  }
  const auto encoded = stored.substr(kMarker.size());
  std::vector<unsigned char> sealed(encoded.size());
  std::size_t length = 0;
  if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return std::nullopt;
  }
  const std::size_t boxed = length - crypto_secretbox_NONCEBYTES;
  std::string secret(boxed - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                 sealed.data() + crypto_secretbox_NONCEBYTES, boxed, sealed.data(),
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    return std::nullopt;
  }
  return secret;
}

}  // namespace velmora
