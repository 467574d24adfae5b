/*
 * Checks an e-mail address byte by byte and returns the first fault as a negative code, in the
 * order the header lists. emailCheckMessage turns codes -1 to -7 into their message, and
 * recommendationLongEnough measures a recommendation's text.
 */
#include "protocol/emailcheck.h"

#include <array>

namespace velmora::online {

namespace {

// The "@" is in the allowed set, so the fault -6 is only given for other characters, once the "@"
// checks above have passed.
constexpr std::string_view kAllowed =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.@-";

// The messages of the codes -1 to -7, before the sample address.
constexpr std::array<std::string_view, 7> kCheckMessages = {
    "E-mailová adresa není zadána!\nVzor e-mailové adresy: ",
    "E-mailová adresa neobsahuje žádný zavináč (znak \"@\").\nKaždá e-mailová adresa musí "
    "obsahovat právě jeden zavináč.\nVzor e-mailové adresy: ",
    "E-mailová adresa obsahuje příliš mnoho zavináčů (znak \"@\").\nKaždá e-mailová adresa musí "
    "obsahovat právě jeden zavináč.\nVzor e-mailové adresy: ",
    "Zavináč (znak \"@\") nesmí být na začátku e-mailové adresy!\nVzor e-mailové adresy: ",
    "Zavináč (znak \"@\") nesmí být na konci e-mailové adresy!\nVzor e-mailové adresy: ",
    "E-mailová adresa obsahuje nepovolené znaky!\n\nPovolené znaky jsou:\n"
    "abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n0123456789\n@ _ . -\n\n"
    "Vzor e-mailové adresy: ",
    "Za zavináčem (znak \"@\") není žádná tečka!\nKaždá e-mailová adresa musí za zavináčem "
    "obsahovat alespoň jednu tečku.\nVzor e-mailové adresy: ",
};

}  // namespace

int checkEmail(std::string_view address) {
  if (address.empty()) {
    return -1;
  }
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos) {
    return -2;
  }
  // The search starts after the first "@": for "a@b@c", at is 1 and a second "@" is found at 3,
  // giving -3.
  if (address.find('@', at + 1) != std::string_view::npos) {
    return -3;
  }
  if (at == 0) {
    return -4;
  }
  // The address is not empty here, so size() - 1 cannot wrap.
  if (at == address.size() - 1) {
    return -5;
  }
  if (address.find_first_not_of(kAllowed) != std::string_view::npos) {
    return -6;
  }
  // Only a "." after the "@" counts: "a.b@c" gives -7.
  if (address.find('.', at + 1) == std::string_view::npos) {
    return -7;
  }
  return 1;
}

std::string emailCheckMessage(int code) {
  if (code > -1 || code < -7) {
    return {};
  }
  // Code -1 takes entry 0 and -7 takes entry 6; the range check above keeps the index inside the
  // seven entries.
  std::string message(kCheckMessages[static_cast<std::size_t>(-code - 1)]);
  message += kSampleEmail;
  return message;
}

bool recommendationLongEnough(std::string_view text) {
  // Starts from the byte count and takes one off for each CR LF pair: "ab\r\n" gives 4 - 1 = 3.
  std::size_t characters = text.size();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n') {
      --characters;
    }
  }
  return characters >= static_cast<std::size_t>(kMinRecommendationLength);
}

}  // namespace velmora::online
