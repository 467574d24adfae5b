#pragma once

#include <string>
#include <string_view>

#include "core/app/productinfo.h"

namespace velmora {
class TNSetup;
}  // namespace velmora

// Where the maker's web service lives.
namespace velmora::online {

// The environment variable that points the program at another service (a test service, a
// mirror); it wins over the setting.
// The program's version number the requests carry (major * 100 + minor: 108).
inline constexpr int kVersionNumber = product::kMajorVersion * 100 + product::kMinorVersion;

inline constexpr const char* kServiceUrlVariable = "VELMORA_SERVICE_URL";
inline constexpr std::string_view kDefaultServiceBase =
    "https://www.orvanta.cz/produkty/software/velmora/app/";
// The setting that may name another service (kind 51); without it the default serves.
inline constexpr std::string_view kServiceSetting = "AdresaSluzby";

// The service's base address, always ending with "/": VELMORA_SERVICE_URL when it is set to an
// http or https address, else the setting, else the default.
std::string serviceBaseAddress(const TNSetup& setup);
// The same from a given value (empty or not a web address: the default).
std::string serviceBaseAddress(std::string_view configured);

// The maker's web server of a base address: its scheme, host and port with a trailing "/"
// (https://www.orvanta.cz/ for the default). The proxy test page lives there.
std::string makerWebServer(std::string_view base);

}  // namespace velmora::online
