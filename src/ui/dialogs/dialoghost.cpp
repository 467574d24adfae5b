/*
 * Shows one dialog page between a title band and a button bar and drives the page through its
 * steps. activate builds the page with the creator, places it between band and bar, sets the
 * texts, calls prepare, then sets the buttons and fixes the size. showEvent calls showing on the
 * first show only. confirm asks the page to store, runs the saves its row asks for and closes with
 * confirmed_ and closing_ already set, so closeEvent skips mayCancel; any other close goes through
 * closeEvent, which asks mayCancel first.
 */
#include "ui/dialogs/dialoghost.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/contactsdocument.h"
#include "core/app/settingkeys.h"
#include "ui/common/linklabel.h"
#include "ui/common/text.h"
#include "ui/common/textpopup.h"
#include "ui/dialogs/buttonbar.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/dialogs/titleband.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {
namespace {

// Replaces every "%1" in the pattern with the caption; a pattern without it comes back unchanged.
QString hint(std::string_view pattern, const QString& caption) {
  QString text = fromUtf8(pattern);
  text.replace(QStringLiteral("%1"), caption);
  return text;
}

// The width the row asks for, or more when the caption needs it at the desktop's font.
void setButton(QPushButton* button, std::string_view caption, const QString& tip, int width,
               bool shown) {
  button->setText(fromUtf8(caption));
  button->setToolTip(tip);
  button->resize(std::max(width, button->sizeHint().width()), button->height());
  button->setVisible(shown);
  // confirm() returns at once while the confirm button is disabled, so a hidden one cannot store
  // the page.
  button->setEnabled(shown);
}

}  // namespace

DialogHost::DialogHost(const DialogContext& context, DialogPageCreator creator, int slot,
                       QWidget* parent)
    : QDialog(parent),
      context_(context),
      creator_(std::move(creator)),
      slot_(slot),
      commands_(context.services.messages, context.services.desktop),
      layout_(new QVBoxLayout(this)),
      band_(new TitleBand(this)),
      bar_(new ButtonBar(this)),
      popup_(new TextPopup(commands_, this)) {
  setObjectName(QStringLiteral("frmUnidlg"));
  setModal(true);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(band_);
  layout_->addWidget(bar_);
  confirmButton()->setDefault(true);
  connect(confirmButton(), &QPushButton::clicked, this, &DialogHost::confirm);
  connect(closeButton(), &QPushButton::clicked, this, &DialogHost::reject);
}

DialogHost::~DialogHost() = default;

QPushButton* DialogHost::confirmButton() const {
  return bar_->confirmButton();
}

QPushButton* DialogHost::closeButton() const {
  return bar_->closeButton();
}

bool DialogHost::activate() {
  // A dialog border: a close button, no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  std::unique_ptr<DialogPage> page = creator_ ? creator_(context_) : nullptr;
  if (!page) {
    return false;
  }
  // The page now belongs to the dialog: inserting it into the layout makes the dialog its parent,
  // and it is deleted with it.
  page_ = page.release();
  layout_->insertWidget(1, page_, 1);

  const PageTexts texts = page_->texts();
  setWindowTitle(texts.caption);
  setTitles(texts);
  const QSize body = page_->bodySize();
  // The texts and body size are taken before prepare; a page that fails here is never shown, and
  // the caller reports it.
  if (!page_->prepare()) {
    return false;
  }
  setButtons(texts.caption);
  popup_->attachTo(page_);

  // Example: a body 300 high with band and bar shown gives 300 + TitleBand::kHeight +
  // ButtonBar::kHeight.
  int height = body.height();
  // isHidden rather than isVisible: the window is not shown yet, so every child would count as
  // invisible.
  if (!band_->isHidden()) {
    height += TitleBand::kHeight;
  }
  if (!bar_->isHidden()) {
    height += ButtonBar::kHeight;
  }
  // Never smaller than the page's layout needs at the desktop's font, wrapped texts included:
  // their height depends on the width they get.
  QSize size = QSize(body.width(), height).expandedTo(minimumSizeHint());
  if (layout() != nullptr && layout()->hasHeightForWidth()) {
    size.setHeight(std::max(size.height(), layout()->totalHeightForWidth(size.width())));
  }
  setFixedSize(size);
  centreOverMainWindow();
  return true;
}

void DialogHost::setTitles(const PageTexts& texts) {
  band_->setTexts(texts.title, texts.subtitle);
  // The band gets its texts even when hidden; it shows only when the row wants it and the setting
  // allows it.
  const bool shown =
      context_.row.band && context_.setup().getYesNo(keys::ZobrazovatRozsirenyTitulek);
  band_->setVisible(shown);
  band_->setEnabled(shown);
}

void DialogHost::setButtons(const QString& caption) {
  const ButtonSetup& buttons = context_.row.buttons;
  setButton(confirmButton(), buttons.confirmCaption, hint(buttons.confirmHint, caption),
            buttons.confirmWidth, buttons.confirmShown);
  setButton(closeButton(), buttons.closeCaption, hint(buttons.closeHint, caption),
            buttons.closeWidth, true);
  bar_->helpLink()->setText(QString());
  bar_->helpLink()->setToolTip(QStringLiteral("Zobrazí nápovědu k tomuto tématu [F1]"));
  bar_->setFixedHeight(ButtonBar::kHeight);
  bar_->setVisible(true);
}

void DialogHost::centreOverMainWindow() {
  const QWidget* main = context_.dialogs.mainWindow();
  // With no main window left, the window keeps its position. Example: a main window at x 100 and
  // 800 wide and a dialog 400 wide put the dialog at x 100 + 400 - 200 = 300.
  if (main == nullptr) {
    return;
  }
  const QRect owner = main->frameGeometry();
  move(owner.x() + owner.width() / 2 - width() / 2, owner.y() + owner.height() / 2 - height() / 2);
}

void DialogHost::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // shown_ makes the page load and focus only on the first show, not when the window is shown
  // again.
  if (!shown_) {
    shown_ = true;
    if (page_ != nullptr) {
      page_->showing();
    }
    bar_->layoutButtons();
  }
}

void DialogHost::confirm() {
  if (closing_ || page_ == nullptr || !confirmButton()->isEnabled()) {
    return;
  }
  if (!page_->store()) {
    return;
  }
  if (context_.row.savesSettings) {
    (void)context_.dialogs.saveSettings();
  }
  if (context_.row.savesContacts && context_.services.objects.contacts.modified) {
    // A save that fails (or finds no file named) says nothing: the contacts stay modified, and
    // the question at exit covers them.
    const WaitCursor wait;
    ContactsDocument& contacts = context_.services.contactsDocument;
    (void)contacts.save(contacts.currentFile(), true);
  }
  // Both flags are set before close(), so closeEvent accepts without asking mayCancel and sets the
  // result to Accepted.
  confirmed_ = true;
  closing_ = true;
  close();
}

void DialogHost::reject() {
  // Sending Esc and the close button through close() makes them pass closeEvent, where the page
  // may refuse.
  close();
}

void DialogHost::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    // Only an unconfirmed close asks the page; once allowed, closing_ stops a later close event
    // from asking again.
    if (!confirmed_ && page_ != nullptr && !page_->mayCancel()) {
      event->ignore();
      return;
    }
    closing_ = true;
  }
  setResult(confirmed_ ? Accepted : Rejected);
  event->accept();
}

}  // namespace velmora::ui
