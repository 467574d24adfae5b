#pragma once

#include <string>
#include <string_view>

#include "core/base/tnstring.h"

namespace velmora {

// One local account. The password itself is never kept in the users file: the file holds a
// verifier for the check at login and, while "remember password" is on, the password sealed for
// this OS user (see TNUzivatele for the stored form).
struct TNUzivatel {
  TNString login;  // unique, lower case
  TNString name;   // "Jméno nebo přezdívka"
  TNString hint;   // "Návodný text"
  bool remember = false;
  bool automatic = false;

  // A verifier, or an older file's plain password (replaced by a verifier at the next save);
  // empty: no password.
  std::string passwordCheck;
  // The sealed password as read or as made at the last save; empty when none. A value this
  // user's key cannot open stays here and is written back as it was.
  std::string passwordSealed;
  // The password itself while "remember" is on and it is known: opened from passwordSealed, or
  // typed at the last login. Memory only.
  std::string rememberedPassword;

  [[nodiscard]] bool passwordMatches(std::string_view typed) const;
  // A new password (empty: none). False, and nothing changed, when its verifier cannot be made.
  [[nodiscard]] bool setPassword(std::string_view password);
  // The remember flag as chosen at a login with the password that was just checked.
  void setRemembered(bool on, std::string_view typed);
  // The password the Login page fills in: the remembered one, or nothing.
  [[nodiscard]] std::string_view passwordToFill() const {
    return remember ? std::string_view(rememberedPassword) : std::string_view();
  }
};

}  // namespace velmora
