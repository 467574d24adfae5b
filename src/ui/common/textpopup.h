#pragma once

#include <QObject>
#include <QPointer>

#include "ui/common/textcommands.h"

class QMenu;
class QWidget;

namespace velmora::ui {

// The pop-up menu popupText of the text controls. Opening it over a control gives that control
// the focus first; its commands then act on that control.
class TextPopup final : public QObject {
  Q_OBJECT

 public:
  // The menu is a child of `owner`.
  TextPopup(const TextCommands& commands, QWidget* owner);

  // Attaches the menu to every edit, combo box, memo, spin box and date picker in `root`.
  void attachTo(QWidget* root);
  void attach(QWidget* control);

  [[nodiscard]] QMenu* menu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] QWidget* target() const;

  const TextCommands& commands_;
  QMenu* menu_;
  QPointer<QWidget> target_;
};

}  // namespace velmora::ui
