#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Fixed facts about the product and the maker's web presence.
namespace velmora::product {

inline constexpr std::string_view kName = "Velmora";
inline constexpr int kMajorVersion = 1;
inline constexpr int kMinorVersion = 8;
inline constexpr std::string_view kVersionSuffix = "";
// Put in front of the names of the per-user files and folders.
inline constexpr std::string_view kFilePrefix = "vlmr1";
// Written into the catalogue and contacts headers and sent to the web service.
inline constexpr std::uint16_t kApplicationId = 4;
// The organisation folder of the data folder and of the per-user configuration.
inline constexpr std::string_view kOrganisation = "Orvanta";

inline constexpr std::string_view kHomePage = "http://www.orvanta.cz/velmora/";
inline constexpr std::string_view kDownloadPage = "www.orvanta.cz/velmora/stahnout/";
inline constexpr std::string_view kForum = "http://www.orvanta.cz/velmora/forum/";
// The maker and the root of its web server (the maker's home page).
inline constexpr std::string_view kMakerName = "Orvanta";
inline constexpr std::string_view kMakerWebServer = "http://www.orvanta.cz/";
inline constexpr std::string_view kMakerWebServerShown = "www.orvanta.cz";
// The search engine asked by the text fields' web search.
inline constexpr std::string_view kWebSearch = "https://www.google.com/search";
// The film-information pages on the maker's server that the preview pane's film link searches
// (query key "data").
inline constexpr std::string_view kFilmSiteSearch = "http://www.orvanta.cz/vidora/hledat/";
// "Velmora 1": the product's folder in the data folder and in the registry key.
inline std::string folderName() {
  return std::string(kName) + " " + std::to_string(kMajorVersion);
}

// Appended to the main window's caption.
inline constexpr std::string_view kMakersNotice = " - katalog vaší hudby, filmů a knih";

}  // namespace velmora::product
