#pragma once

#include <string>
#include <string_view>

// The checks of a recommendation: the program's page makes them before it sends, the service
// again before it sends the e-mail.
namespace velmora::online {

// The address shown as an example in the messages of the e-mail check.
inline constexpr std::string_view kSampleEmail = "jmeno@domena.cz";
// The shortest message the service is asked to send, in characters.
inline constexpr int kMinRecommendationLength = 20;

// 1 for an address the service takes; otherwise the first fault, in this order: -1 empty, -2 no
// "@", -3 more than one "@", -4 "@" first, -5 "@" last, -6 a character other than the ASCII
// letters, digits and "_.@-", -7 no "." after the "@". The address as typed, byte for byte.
int checkEmail(std::string_view address);
// The message of a failed check (title kEmailCheckTitle, a plain box); empty for 1.
std::string emailCheckMessage(int code);
inline constexpr std::string_view kEmailCheckTitle = "CHYBA";

// Whether the text has at least kMinRecommendationLength characters; a CR LF line end counts
// as one, as the user typed it.
bool recommendationLongEnough(std::string_view text);
inline constexpr std::string_view kTooShortTitle = "Chyba";
inline constexpr std::string_view kTooShortMessage =
    "Text zprávy musí být nejméně 20 znaků dlouhý.";

}  // namespace velmora::online
