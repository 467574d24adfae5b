#include "ui/common/httpreturn.h"

#include <QApplication>

#include "core/app/appobjects.h"
#include "core/online/httpreturn.h"
#include "core/online/httpsend.h"

namespace velmora::ui {

int httpReturn(const Services& services, std::string_view address, bool showWaitCursor,
               bool showMessages, std::string* resultText) {
  const std::function<void(bool)> busy = [showWaitCursor](bool on) {
    if (!showWaitCursor) {
      return;
    }
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
  return online::httpReturn(online::proxyFromSettings(services.objects.setup), address,
                            showMessages ? &services.messages : nullptr, resultText, busy);
}

}  // namespace velmora::ui
