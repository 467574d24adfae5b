/*
 * Offers one button per record kind; a click writes that kind into the global state and closes the
 * dialog, and showing() puts the focus on the first button.
 */
#include "ui/dialogs/record/addrecordpage.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/catalogue/mediaitem.h"
#include "ui/mainwindow/mainwindowicons.h"

namespace velmora::ui {

AddRecordPage::AddRecordPage(const DialogContext& context) : DialogPage(context) {
  auto* prompt = new QLabel(QStringLiteral("Kliknutím vyberte typ přidávaného záznamu:"));
  prompt->setObjectName(QStringLiteral("label5Typ"));

  struct Choice {
    const char* name;
    QString caption;
    int kind;
  };
  const Choice choices[] = {
      {"btn5Zaznam1", QStringLiteral("HUDBA - Audio CD a DVD, MP3, audiokazety a gramodesky"),
       TNMediaItem::kAudio},
      {"btn5Zaznam2", QStringLiteral("VIDEO - Filmy na DVD či CD, seriály, domácí video..."),
       TNMediaItem::kVideo},
      {"btn5Zaznam3", QStringLiteral("KNIHA - Knihy, časopisy, noviny..."), TNMediaItem::kKniha},
  };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 10, 16, 8);
  layout->setSpacing(4);
  layout->addWidget(prompt);

  // In a group the arrow keys move between the three buttons and stay among them.
  auto* group = new QButtonGroup(this);
  // The group serves only to map a click to its button's id, which is the record kind, so
  // idClicked hands choose the kind directly.
  group->setExclusive(false);
  std::size_t i = 0;
  for (const Choice& choice : choices) {
    auto* button = new QPushButton(choice.caption);
    button->setObjectName(QString::fromLatin1(choice.name));
    button->setIcon(kindIcon(choice.kind));
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    group->addButton(button, choice.kind);
    layout->addWidget(button);
    // buttons_ holds exactly three pointers, one for each entry of choices.
    buttons_[i++] = button;
  }
  layout->addStretch(1);
  connect(group, &QButtonGroup::idClicked, this, &AddRecordPage::choose);
}

void AddRecordPage::showing() {
  buttons_[0]->setFocus(Qt::TabFocusReason);
}

void AddRecordPage::choose(int kind) {
  // The kind is written before closeDialog, so the caller finds it once the dialog has closed.
  context().global().chosenRecordKind = kind;
  closeDialog();
}

}  // namespace velmora::ui
