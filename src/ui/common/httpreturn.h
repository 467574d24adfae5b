#pragma once

#include <string>
#include <string_view>

#include "ui/common/services.h"

namespace velmora::ui {

// A request to the service on the user-interface thread whose answer is a result code: through
// the settings' proxy, with the wait cursor while it runs when asked, and the outcome shown when
// asked. Returns the code (-2 no connection, -1 no code); the service's text goes to resultText.
int httpReturn(const Services& services, std::string_view address, bool showWaitCursor,
               bool showMessages, std::string* resultText = nullptr);

}  // namespace velmora::ui
