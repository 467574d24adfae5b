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

// The most work a verifier may ask for before it is checked. Verifiers made with other limits
// than the program's own (an older or newer libsodium, whose interactive limits may change, or an
// older Argon2i verifier) must keep opening their catalogues and accounts, so any cost up to
// this ceiling is accepted; it sits above the program's own cost (2 passes over 64 MiB) and
// above libsodium's Argon2i interactive limits (4 passes over 32 MiB), and bounds what a crafted
// file can make the program do when it is opened: at most 4 passes over 256 MiB in one lane.
inline constexpr unsigned long long kMaxPasses = 4;
inline constexpr unsigned long long kMaxMemoryKiB = 256 * 1024;
inline constexpr unsigned long long kLanes = 1;  // the only value libsodium writes

// The cost a verifier text asks for: "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$..." (or
// "$argon2i$..."); nothing for any other text.
struct Cost {
  unsigned long long memoryKiB = 0;
  unsigned long long passes = 0;
  unsigned long long lanes = 0;
};
std::optional<Cost> costOf(std::string_view verifier);

// Whether password matches the stored form: an empty stored form matches only the empty text; a
// plain password from an older file is compared byte for byte; a verifier is checked by hashing
// when its cost lies within the ceiling above. A verifier above it is never checked (it matches
// nothing), so a crafted file cannot make opening it take unbounded time or memory.
bool matches(std::string_view stored, std::string_view password);

}  // namespace velmora::passwordverifier
