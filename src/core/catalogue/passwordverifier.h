#pragma once

#include <optional>
#include <string>
#include <string_view>

// The stored form of the catalogue's password. The file never holds the password itself: it holds
// a salted Argon2id verifier (libsodium's crypto_pwhash_str text, which starts with '$'). Passwords
// are letters and digits only, so the first byte tells a verifier from the plain password text
// that older files hold.
namespace velmora::passwordverifier {

// True when stored is a verifier rather than an older file's plain password (or empty).
bool isVerifier(std::string_view stored);

// A verifier of password with a fresh random salt; nothing when it cannot be made (no memory).
std::optional<std::string> make(std::string_view password);

// Whether password matches the stored form: an empty stored form matches only the empty text; a
// plain password from an older file is compared byte for byte; a verifier is checked by hashing.
// A verifier that asks for more work than this program's own verifiers do is not checked (it
// matches nothing), so a crafted file cannot make opening it take unbounded time or memory.
bool matches(std::string_view stored, std::string_view password);

}  // namespace velmora::passwordverifier
