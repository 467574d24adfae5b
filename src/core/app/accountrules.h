#pragma once

#include <string>
#include <string_view>

// The rules of the account pages for login names and passwords, and the messages that go with
// them.
namespace velmora::accountrules {

inline constexpr int kMinLoginLength = 3;
inline constexpr int kMaxLoginLength = 128;
inline constexpr int kMinPasswordLength = 3;
inline constexpr int kMaxPasswordLength = 35;

enum class LoginCheck { Ok, TooShort, TooLong, ForbiddenCharacters };
enum class PasswordCheck { Ok, TooShort, TooLong, ForbiddenCharacters };

// 3 to 128 of a-z, A-Z, 0-9, '_', '-' and '.'.
[[nodiscard]] LoginCheck checkLogin(std::string_view login);
// Whether the login may name an account folder: only a name the new account page would accept,
// so no name read from a file can lead outside the users folder.
[[nodiscard]] bool usableAsFolder(std::string_view login);
// 3 to 35 of a-z, A-Z, 0-9.
[[nodiscard]] PasswordCheck checkPassword(std::string_view password);

// The login name as stored: A-Z folded to a-z.
[[nodiscard]] std::string foldLogin(std::string_view login);

// The message of a refused login name on the new account page; empty for Ok.
[[nodiscard]] std::string_view loginMessage(LoginCheck check);
// The messages of a refused password: on the new account page, for the current password of
// the account settings page, and for its new password.
[[nodiscard]] std::string_view newAccountPasswordMessage(PasswordCheck check);
[[nodiscard]] std::string_view currentPasswordMessage(PasswordCheck check);
[[nodiscard]] std::string_view newPasswordMessage(PasswordCheck check);
inline constexpr std::string_view kPasswordMismatch =
    "Heslo a Heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Heslo (znovu)\" musí být "
    "shodný!";
inline constexpr std::string_view kNewPasswordMismatch =
    "Nové heslo a Nové heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Nové heslo "
    "(znovu)\" musí být shodný!";

}  // namespace velmora::accountrules
