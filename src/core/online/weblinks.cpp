/*
 * Builds the addresses handed to the browser. isOnMakersServer compares hosts taken by httpHost,
 * ignoring case. withReferrer appends the code only when that check passes, and storedAddress
 * converts a setting from code page 1250 to UTF-8 before passing it to withReferrer.
 */
#include "core/online/weblinks.h"

#include <algorithm>
#include <cctype>

#include "core/app/productinfo.h"
#include "core/app/tnsetup.h"
#include "protocol/cp1250.h"
#include "protocol/urlencoding.h"

namespace velmora::online {
namespace {

// The size check comes first so std::equal never reads past the end of b. Each byte goes through
// unsigned char before tolower, because a negative char there would be undefined.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The host of an http or https address; empty for anything else.
std::string_view httpHost(std::string_view address) {
  const auto schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) {
    return {};
  }
  const auto scheme = address.substr(0, schemeEnd);
  if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https")) {
    return {};
  }
  auto authority = address.substr(schemeEnd + 3);
  // Browsers end the authority at a backslash too.
  authority = authority.substr(0, authority.find_first_of("/\\?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    authority = authority.substr(0, colon);
  }
  return authority;
}

}  // namespace

std::string webSearchAddress(std::string_view text) {
  return std::string(product::kWebSearch) + "?hl=cs&q=" + urlEncode(text) + "&lr=";
}

bool isOnMakersServer(std::string_view address) {
  const auto host = httpHost(address);
  return !host.empty() && equalsIgnoringCase(host, httpHost(product::kMakerWebServer));
}

std::string withReferrer(std::string_view address, std::string_view referrerCode) {
  if (referrerCode.empty() || !isOnMakersServer(address)) {
    return std::string(address);
  }
  // The code goes into the query, in front of a fragment.
  const auto fragment = std::min(address.find('#'), address.size());
  const auto head = address.substr(0, fragment);
  std::string result(head);
  result += head.find('?') == std::string_view::npos ? '?' : '&';
  result += "rf=";
  result += urlEncode(referrerCode);
  result += address.substr(fragment);
  return result;
}

std::optional<std::string> mailtoAddress(std::string_view typed) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!typed.empty() && blank(typed.front())) {
    typed.remove_prefix(1);
  }
  while (!typed.empty() && blank(typed.back())) {
    typed.remove_suffix(1);
  }
  if (typed.empty()) {
    return std::nullopt;
  }
  // The characters an address may carry as they are; everything else is encoded.
  constexpr std::string_view kKept = "-._~!$'()*+,;:@";
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "mailto:";
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    const bool letterOrDigit =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letterOrDigit || kKept.find(c) != std::string_view::npos) {
      address += c;
    } else {
      address += '%';
      // Any other byte becomes %XY from its high and low nibble, and so does each byte of a
      // multi-byte UTF-8 letter. An inner space (0x20) gives %20 and '?' gives %3F.
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0F];
    }
  }
  return address;
}

std::string storedAddress(const TNSetup& setup, std::string_view key,
                          std::string_view referrerCode) {
  return withReferrer(cp1250::toUtf8(setup.getText(key).view()), referrerCode);
}

}  // namespace velmora::online
