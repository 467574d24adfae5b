#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {
class TNSetup;
}  // namespace velmora

// Web addresses the program hands to the browser.
namespace velmora::online {

// The search engine's query address for a text in code page 1250: the keys hl, q and lr in that
// order, the text URL-encoded.
std::string webSearchAddress(std::string_view text);

// True for an http or https address whose host is the maker's web server.
bool isOnMakersServer(std::string_view address);

// The address with the installation's referrer code as the query value "rf" when it points to
// the maker's web server and there is a code; any other address comes back unchanged, so the
// code never travels to anyone else.
std::string withReferrer(std::string_view address, std::string_view referrerCode);

// A new message to the e-mail address as typed (UTF-8): "mailto:" and the address without its
// surrounding blanks. Every character that could end the address and start the message's
// headers (?, #, %, &, ...) or that no address holds is percent-encoded, so what was typed only
// ever addresses a message. Nothing for an empty address.
std::optional<std::string> mailtoAddress(std::string_view typed);

// The address kept in a setting (Homepage, Novinky_Odkaz), in UTF-8 and with the referrer as
// withReferrer adds it; empty when the setting is.
std::string storedAddress(const TNSetup& setup, std::string_view key,
                          std::string_view referrerCode);

}  // namespace velmora::online
