/*
 * Opens an address typed into a page field. The input is checked in three steps: empty, refused by
 * linkAddress, and not opened by the desktop. Each failure is reported through the message
 * service.
 */
#include "ui/dialogs/typedaddress.h"

#include <optional>
#include <string>

#include "core/app/desktop.h"
#include "core/app/messageservice.h"
#include "core/listview/previewcontent.h"

namespace velmora::ui {
namespace {

constexpr std::string_view kErrorTitle = "Chyba";

}  // namespace

void openTypedAddress(MessageService& messages, Desktop& desktop, const QString& typed,
                      const std::function<void()>& backToField) {
  const QString trimmed = typed.trimmed();
  // The text is trimmed first, so a field holding only spaces counts as empty.
  if (trimmed.isEmpty()) {
    messages.error(kErrorTitle, kNoAddress);
    backToField();
    return;
  }
  const std::optional<std::string> address = linkAddress(trimmed.toStdString());
  if (!address) {
    messages.error(kErrorTitle, kRefusedAddress);
    backToField();
    return;
  }
  // The address passed the checks at this point, so a failure here does not send the user back to
  // the field.
  if (!desktop.openAddress(*address)) {
    messages.error(kErrorTitle, kAddressNotOpened);
  }
}

}  // namespace velmora::ui
