/*
 * Builds the popupText menu once per owner and shows it when a context-menu event reaches an
 * attached text control. attach installs this object as an event filter on the control, on its
 * direct child line edits and on its viewport. eventFilter resolves the widget that got the event
 * to its control, focuses it and stores it in target_. The menu items then pass target() to
 * TextCommands.
 */
#include "ui/common/textpopup.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

namespace velmora::ui {

TextPopup::TextPopup(const TextCommands& commands, QWidget* owner)
    : QObject(owner), commands_(commands), menu_(new QMenu(owner)) {
  menu_->setObjectName(QStringLiteral("popupText"));
  using Command = TextCommands::Command;
  struct Item {
    const char* name;
    const char* caption;
    Command command;
  };
  static constexpr Item kItems[] = {
      {"pmnuZpet", "Zpět", Command::Undo},
      {"pmnuKopirovat", "Kopírovat", Command::Copy},
      {"pmnuVyjmout", "Vyjmout", Command::Cut},
      {"pmnuVlozit", "Vložit", Command::Paste},
      {"pmnuOdstranit", "Odstranit", Command::Delete},
      {"pmnuVybratVse", "Vybrat vše", Command::SelectAll},
      {"pmnuKopirovatVse", "Kopírovat vše", Command::CopyAll},
  };
  for (const Item& item : kItems) {
    QAction* action = menu_->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    const Command command = item.command;
    // target() is read when the item fires, not when the menu is built.
    connect(action, &QAction::triggered, this,
            [this, command] { commands_.run(command, target()); });
  }
  menu_->addSeparator();
  QAction* search = menu_->addAction(QStringLiteral("Vyhledat Googlem..."));
  search->setObjectName(QStringLiteral("pmnuVyhledatGooglem"));
  connect(search, &QAction::triggered, this, [this] { commands_.searchWeb(target()); });
}

void TextPopup::attachTo(QWidget* root) {
  // The test controlOf(w) == w skips the inner editor of a combo box or spin box; that editor is
  // reached through its control instead.
  if (TextCommands::takesTextPopup(root) && TextCommands::controlOf(root) == root) {
    attach(root);
  }
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (TextCommands::takesTextPopup(widget) && TextCommands::controlOf(widget) == widget) {
      attach(widget);
    }
  }
}

void TextPopup::attach(QWidget* control) {
  // The right click may land on the control, on the editor inside it, or on its viewport.
  control->installEventFilter(this);
  // Only direct children are filtered. A spin box's or combo box's own editor is one of them, so
  // nested editors of other controls are not picked up here.
  for (QLineEdit* editor : control->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    editor->installEventFilter(this);
  }
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
    area->viewport()->installEventFilter(this);
  }
}

QWidget* TextPopup::target() const {
  // target_ is a QPointer, so a control deleted after the menu opened reads as null. The command
  // then falls back to the control of the focus widget.
  if (!target_.isNull()) {
    return target_.data();
  }
  return TextCommands::controlOf(QApplication::focusWidget());
}

bool TextPopup::eventFilter(QObject* watched, QEvent* event) {
  // Events on widgets that controlOf rejects pass on unhandled. Returning true consumes the event,
  // so the control's own context menu does not appear.
  if (event->type() == QEvent::ContextMenu) {
    if (QWidget* control = TextCommands::controlOf(qobject_cast<QWidget*>(watched))) {
      control->setFocus(Qt::PopupFocusReason);
      target_ = control;
      menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::ui
