#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::online {

// A query value of a web address: taken byte by byte (code page 1250), a blank becomes "+", the
// ASCII letters and digits stay, every other byte becomes "%" and two upper-case hex digits.
std::string urlEncode(std::string_view bytes);

// The way back, for any encoder's output: "+" is a blank, "%" and two hex digits (either case)
// a byte, every other byte stands for itself. Nothing for a "%" without two hex digits.
std::optional<std::string> urlDecode(std::string_view encoded);

}  // namespace velmora::online
