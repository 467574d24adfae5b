/*
 * Gives each dialog test a shown main window, a page table with an extra probe page, a lazily
 * built DialogManager and helpers for driving pages. whenShown arms a polling timer for a window
 * slot that runs the test's step once a visible window appears in that slot. The destructor
 * reports any timer that never fired. typeText feeds key events one code point at a time, and
 * expectNothingClipped compares widget sizes against their size hints.
 */
#include "dialogfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/support/activewindow.h"
#include "ui/support/testservices.h"

namespace velmora::ui::testing_support {

DialogFixture::DialogFixture() {
  // A fixed clock keeps creation stamps and other times reproducible.
  clock.set({});
  shell.startUp();
  // A fixed main window geometry keeps dialog placement the same on every run.
  mainWindow.setGeometry(100, 50, 800, 600);
  mainWindow.show();

  // Row for the probe page, numbered 99 with a fixed body size of 420 by 320.
  probeRow_.number = 99;
  probeRow_.name = kProbe;
  probeRow_.caption = "Zkušební okno";
  probeRow_.title = "Zkouška";
  probeRow_.subtitle = "Stránka pro zkoušky";
  probeRow_.bodyWidth = 420;
  probeRow_.bodyHeight = 320;
}

DialogFixture::~DialogFixture() {
  for (const QTimer* poll : timers_.findChildren<QTimer*>()) {
    // A timer still carrying its slot property never found its window, because a timer that fires
    // clears the property.
    if (poll->property("slot").isValid()) {
      ADD_FAILURE() << "no dialog shown in slot " << poll->property("slot").toInt();
    }
  }
}

void DialogFixture::probeAs(std::string_view pageName) {
  pages_.setCreator(pageName, [this](const DialogContext& context) {
    return std::make_unique<ProbePage>(context, script);
  });
}

DialogManager& DialogFixture::manager() {
  // Built on the first call, which is when the probe row is added. The placement lambda reads the
  // fixture's placement each time it is called, not once.
  if (manager_ == nullptr) {
    pages_.addRow(probeRow_);
    probeAs(kProbe);
    manager_ = std::make_unique<DialogManager>(velmora::test::servicesOf(*this, program),
                                               &mainWindow, pages_, [this] { return placement; });
  }
  return *manager_;
}

void DialogFixture::setPage(std::string_view pageName, DialogPageCreator creator) {
  pages_.setCreator(pageName, std::move(creator));
}

void DialogFixture::whenShown(int slot, std::function<void(DialogHost&)> step) {
  // Looked for until it shows: a page may first wait for a request, whose own event loop runs
  // before the dialog opens.
  auto* poll = new QTimer(&timers_);
  // Polls every 2 ms while the page's event loop runs.
  poll->setInterval(2);
  poll->setProperty("slot", slot);
  QObject::connect(poll, &QTimer::timeout, poll, [this, poll, slot, step = std::move(step)] {
    DialogHost* host = manager().window(slot);
    // Keeps polling until the slot holds a window that is also visible.
    if (host == nullptr || !host->isVisible()) {
      return;
    }
    // Stops the timer and schedules its deletion. Clearing the slot property keeps the destructor
    // from reporting the timer before it is deleted, and the step runs only once.
    poll->stop();
    poll->deleteLater();
    poll->setProperty("slot", QVariant());
    // Focus is awaited first, so key events and focusWidget checks in the step reach the dialog.
    EXPECT_TRUE(test::activateAndAwaitFocus(host));
    step(*host);
  });
  poll->start();
}

void DialogFixture::typeText(QWidget* field, const QString& text) {
  for (const char32_t codePoint : text.toUcs4()) {
    // Key code 0 with only the text, so the widget receives the character itself. A character
    // outside the basic plane goes as one event carrying its surrogate pair.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
    QApplication::sendEvent(field, &release);
  }
}

void DialogFixture::expectNothingClipped(const QWidget& window) {
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    // Hidden labels and empty labels are skipped.
    if (!label->isVisible() || label->text().isEmpty()) {
      continue;
    }
    // Wrapped labels are judged by the height they need at their current width, and other labels
    // by their full size hint.
    if (label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width()))
          << label->objectName().toStdString();
    } else {
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
      EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
    }
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->isVisible()) {
      EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    }
  }
  // One-line fields keep the height their text needs. A spin box's or date picker's own edit
  // lies inside its frame: the box itself is the field.
  for (const QWidget* field : window.findChildren<QWidget*>()) {
    // Skips a spin box's inner edit, because the spin box itself is measured instead.
    if (qobject_cast<const QAbstractSpinBox*>(field->parentWidget()) != nullptr) {
      continue;
    }
    if (field->isVisible() && (qobject_cast<const QLineEdit*>(field) != nullptr ||
                               qobject_cast<const QComboBox*>(field) != nullptr ||
                               qobject_cast<const QAbstractSpinBox*>(field) != nullptr)) {
      EXPECT_GE(field->height(), field->sizeHint().height()) << field->objectName().toStdString();
    }
  }
}

}  // namespace velmora::ui::testing_support
