/*
 * Names the application for Qt and wraps event delivery so that an exception from any handler ends
 * in an error box.
 */
#include "ui/common/application.h"

#include <QMessageBox>
#include <exception>

namespace velmora::ui {

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Velmora"));
  setOrganizationName(QStringLiteral("Orvanta"));
}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    QMessageBox::critical(activeWindow(), QStringLiteral("Velmora"),
                          QString::fromLocal8Bit(error.what()));
  } catch (...) {
    QMessageBox::critical(activeWindow(), QStringLiteral("Velmora"), QString());
  }
  // After a caught exception, notify reports the event as not handled.
  return false;
}

}  // namespace velmora::ui
