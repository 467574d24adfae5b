#pragma once

#include <QString>
#include <functional>
#include <string_view>

namespace velmora {
class Desktop;
class MessageService;
}  // namespace velmora

namespace velmora::ui {

inline constexpr std::string_view kNoAddress = "Adresa www stránek není vyplněna!";
inline constexpr std::string_view kRefusedAddress =
    "Tuto adresu nelze otevřít!\nProgram otevírá jen www stránky (http:// a https://) a "
    "e-mailové adresy (mailto:).";
inline constexpr std::string_view kAddressNotOpened =
    "Adresu se nepodařilo otevřít!\nZkontrolujte, zda je v systému nastaven výchozí webový "
    "prohlížeč.";

// The ">>>" button beside an address field of a page: opens the typed address in the browser
// ("http://" in front of an address without a scheme; only http, https and mailto). An empty
// field and an address that may not be opened get their message, and `backToField` puts the
// user back in the field; a browser that could not be started gets its message.
void openTypedAddress(MessageService& messages, Desktop& desktop, const QString& typed,
                      const std::function<void()>& backToField);

}  // namespace velmora::ui
