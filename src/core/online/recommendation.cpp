/*
 * Builds the address of the recommend-to-a-friend request by appending the installation number and
 * three URL-encoded values to the service base. The page name is appended directly, so the base
 * must end with its separator.
 */
#include "core/online/recommendation.h"

#include "core/base/tnstring.h"
#include "protocol/urlencoding.h"

namespace velmora::online {

std::string recommendationAddress(std::string_view serviceBase, std::int32_t installation,
                                  std::string_view senderEmail, std::string_view friendEmail,
                                  std::string_view text) {
  TNString plain(text);
  // Only the message loses its diacritics; both e-mail addresses are encoded as given.
  plain.stripDiacritics();
  std::string address(serviceBase);
  address += "odeslat-doporuceni.php?idinst=";
  address += std::to_string(installation);
  address += "&email=";
  address += urlEncode(senderEmail);
  address += "&email_prijemce=";
  address += urlEncode(friendEmail);
  address += "&zprava=";
  address += urlEncode(plain.view());
  return address;
}

}  // namespace velmora::online
