#pragma once

#include <QString>
#include <QWidget>

#include "ui/dialogs/dialogcontext.h"

namespace velmora::ui {

class DialogHost;

// The window caption and the two texts of the title band.
struct PageTexts {
  QString caption;
  QString title;
  QString subtitle;
};

// One page of the dialog window: the body between the title band and the button bar. The host
// asks it, in this order: texts and body size, prepare (before the window is shown), showing
// (load and focus when shown), then store on confirm or mayCancel on any other way of closing.
class DialogPage : public QWidget {
  Q_OBJECT

 public:
  explicit DialogPage(const DialogContext& context, QWidget* parent = nullptr);

  // The row's texts and size; pages whose texts depend on the item override them.
  [[nodiscard]] virtual PageTexts texts() const;
  [[nodiscard]] virtual QSize bodySize() const;
  // False when the page cannot be shown (the host reports it).
  [[nodiscard]] virtual bool prepare() { return true; }
  virtual void showing() {}
  // Confirm: false keeps the window open (the page has said why and focused the field).
  [[nodiscard]] virtual bool store() { return true; }
  // Closing without confirm: false keeps the window open.
  [[nodiscard]] virtual bool mayCancel() { return true; }

  [[nodiscard]] const DialogContext& context() const { return context_; }

 protected:
  // The window that shows the page; nullptr before the host took it.
  [[nodiscard]] DialogHost* host() const;
  // Closes the window through its close path (the close checks run).
  void closeDialog();

 private:
  DialogContext context_;
};

}  // namespace velmora::ui
