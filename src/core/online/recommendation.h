#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/emailcheck.h"

// Recommending the program to a friend: the request the service sends the e-mail for. The
// checks of the page are the service's too (protocol/emailcheck.h).
namespace velmora::online {

// The request to the service: the text without its diacritics, every value URL-encoded. The
// texts are code page 1250.
std::string recommendationAddress(std::string_view serviceBase, std::int32_t installation,
                                  std::string_view senderEmail, std::string_view friendEmail,
                                  std::string_view text);

}  // namespace velmora::online
