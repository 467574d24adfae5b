/*
 * Checks login names and passwords against the account page rules and supplies the Czech message
 * for each refusal. checkLogin and checkPassword test the length first and the characters after,
 * so only the first failing rule is reported. usableAsFolder builds on checkLogin, and foldLogin
 * gives the stored form of a login. The message functions map a check result to its text and
 * return an empty view for Ok.
 */
#include "core/app/accountrules.h"

#include <algorithm>

namespace velmora::accountrules {
namespace {

// Plain ASCII ranges, so every byte of a multi-byte UTF-8 letter such as "č" fails here, whether
// char is signed or not.
bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLoginCharacter(char c) {
  return isLetterOrDigit(c) || c == '_' || c == '-' || c == '.';
}

}  // namespace

// size() counts bytes, not letters, and length wins over characters: "a!" (2 bytes) gives
// TooShort, not ForbiddenCharacters.
LoginCheck checkLogin(std::string_view login) {
  if (login.size() < kMinLoginLength) {
    return LoginCheck::TooShort;
  }
  if (login.size() > kMaxLoginLength) {
    return LoginCheck::TooLong;
  }
  if (!std::all_of(login.begin(), login.end(), isLoginCharacter)) {
    return LoginCheck::ForbiddenCharacters;
  }
  return LoginCheck::Ok;
}

bool usableAsFolder(std::string_view login) {
  // The length rule already keeps "." and ".." out; said again, since a folder name depends on it.
  return checkLogin(login) == LoginCheck::Ok && login != "." && login != "..";
}

PasswordCheck checkPassword(std::string_view password) {
  if (password.size() < kMinPasswordLength) {
    return PasswordCheck::TooShort;
  }
  if (password.size() > kMaxPasswordLength) {
    return PasswordCheck::TooLong;
  }
  // Passwords take only letters and digits; '_', '-' and '.', allowed in logins, are refused here.
  if (!std::all_of(password.begin(), password.end(), isLetterOrDigit)) {
    return PasswordCheck::ForbiddenCharacters;
  }
  return PasswordCheck::Ok;
}

// Only A-Z change, and every other byte is copied as is, so folding twice gives the same result:
// "Ab.C" becomes "ab.c".
std::string foldLogin(std::string_view login) {
  std::string folded(login);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

// The limits in these texts are written out by hand, so a change to kMinLoginLength,
// kMaxLoginLength or the password limits needs the messages changed too.
std::string_view loginMessage(LoginCheck check) {
  switch (check) {
    case LoginCheck::TooShort:
      return "Uživatelské jméno je příliš krátké!\nMinimální délka Uživatelského jména jsou 3 "
             "znaky.";
    case LoginCheck::TooLong:
      return "Uživatelské jméno je příliš dlouhé!\nMaximální délka Uživatelského jména je 128 "
             "znaků.";
    case LoginCheck::ForbiddenCharacters:
      return "Uživatelské jméno obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků "
             "a čárek, čísla, podtržítko, pomlčka a tečka.";
    case LoginCheck::Ok:
      break;
  }
  return {};
}

std::string_view newAccountPasswordMessage(PasswordCheck check) {
  switch (check) {
    case PasswordCheck::TooShort:
      return "Heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky.";
    case PasswordCheck::TooLong:
      return "Heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků.";
    case PasswordCheck::ForbiddenCharacters:
      return "Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a čárek a "
             "čísla.";
    case PasswordCheck::Ok:
      break;
  }
  return {};
}

// Same cases as newAccountPasswordMessage; only the wording differs, with "Hesla" capitalised as
// the field name of the settings page.
std::string_view currentPasswordMessage(PasswordCheck check) {
  switch (check) {
    case PasswordCheck::TooShort:
      return "Heslo je příliš krátké!\nMinimální délka Hesla jsou 3 znaky.";
    case PasswordCheck::TooLong:
      return "Heslo je příliš dlouhé!\nMaximální délka Hesla je 35 znaků.";
    case PasswordCheck::ForbiddenCharacters:
      return "Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a čárek a "
             "čísla.";
    case PasswordCheck::Ok:
      break;
  }
  return {};
}

std::string_view newPasswordMessage(PasswordCheck check) {
  switch (check) {
    case PasswordCheck::TooShort:
      return "Nové heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky.";
    case PasswordCheck::TooLong:
      return "Nové heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků.";
    case PasswordCheck::ForbiddenCharacters:
      return "Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
             "čárek a čísla.";
    case PasswordCheck::Ok:
      break;
  }
  return {};
}

}  // namespace velmora::accountrules
