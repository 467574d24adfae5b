#include "core/app/uzivatel.h"

#include "core/catalogue/passwordverifier.h"

namespace velmora {

bool TNUzivatel::passwordMatches(std::string_view typed) const {
  return passwordverifier::matches(passwordCheck, typed);
}

bool TNUzivatel::setPassword(std::string_view password) {
  std::string check;
  if (!password.empty()) {
    auto verifier = passwordverifier::make(password);
    if (!verifier) {
      return false;
    }
    check = std::move(*verifier);
  }
  passwordCheck = std::move(check);
  passwordSealed.clear();
  rememberedPassword = remember ? std::string(password) : std::string();
  return true;
}

void TNUzivatel::setRemembered(bool on, std::string_view typed) {
  remember = on;
  if (!on) {
    rememberedPassword.clear();
    passwordSealed.clear();
  } else if (rememberedPassword != typed) {
    // Sealed again at the next save; an unchanged password keeps its sealed form as it was.
    rememberedPassword = std::string(typed);
    passwordSealed.clear();
  }
}

}  // namespace velmora
