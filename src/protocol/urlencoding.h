#pragma once

#include <string>
#include <string_view>

namespace velmora::online {

// A query value of a web address: taken byte by byte (code page 1250), a blank becomes "+", the
// ASCII letters and digits stay, every other byte becomes "%" and two upper-case hex digits.
std::string urlEncode(std::string_view bytes);

}  // namespace velmora::online
