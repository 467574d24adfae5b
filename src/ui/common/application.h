#pragma once

#include <QApplication>

namespace velmora::ui {

// The application object. An exception that escapes an event handler is shown in a message box
// instead of ending the program.
class VelmoraApplication final : public QApplication {
 public:
  VelmoraApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velmora::ui
