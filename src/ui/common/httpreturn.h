#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ui/common/services.h"

class QWidget;

namespace velmora::ui {

// A request to the service from a window whose answer is a result code: through the settings'
// proxy, off the window's thread with RequestProgress (saying `waitingFor`), and the outcome shown
// when asked. Returns the code (-2 no connection, -1 no code); the service's text goes to
// resultText. Nothing (and nothing shown) when the user cancelled the request.
std::optional<int> httpReturn(QWidget* window, const Services& services, std::string_view address,
                              const QString& waitingFor, bool showMessages,
                              std::string* resultText = nullptr);

}  // namespace velmora::ui
