/*
 * Checks a requested password change and reports the first check that fails.
 */
#include "core/catalogue/passwordrules.h"

#include <algorithm>

#include "core/catalogue/medialist.h"

namespace velmora::passwordrules {

// The test runs byte by byte, so any byte of a letter with diacritics falls outside the ranges and
// fails. An empty text passes.
bool allowedCharacters(std::string_view password) {
  return std::all_of(password.begin(), password.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

ChangeCheck checkChange(const TNMediaList& catalogue, std::string_view oldPassword,
                        std::string_view newPassword, std::string_view repeated) {
  if (!catalogue.checkPassword(oldPassword)) {
    return ChangeCheck::WrongOldPassword;
  }
  if (newPassword.size() < static_cast<std::size_t>(kMinLength)) {
    return ChangeCheck::TooShort;
  }
  if (!allowedCharacters(newPassword)) {
    return ChangeCheck::ForbiddenCharacters;
  }
  // The repeat is compared last. For example, new "ab" repeated as "a" reports TooShort, not
  // Mismatch.
  if (repeated != newPassword) {
    return ChangeCheck::Mismatch;
  }
  return ChangeCheck::Ok;
}

}  // namespace velmora::passwordrules
