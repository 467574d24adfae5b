/*
 * Lets the user recommend the program: two e-mail addresses and a message text are loaded from the
 * setup in showing(), and store() checks them, writes them back to the setup and sends them as one
 * request through httpReturn. store() returns true only when that request's result is 1, so a
 * failed address check, a too short text or an unsuccessful send keeps the window open. The
 * default text button fills the text field from defaultRecommendationText, in the form used for
 * editing.
 */
#include "ui/dialogs/online/recommendationpage.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/online/recommendation.h"
#include "core/online/service.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/httpreturn.h"
#include "ui/common/text.h"
#include "ui/dialogs/pagefields.h"

namespace velmora::ui {
namespace {

// Addresses are capped at 255 characters; the message text's limit of 2048 is handed to its code
// page 1250 guard.
constexpr int kEmailLength = 255;
constexpr int kTextLength = 2048;

QLineEdit* emailField(const char* name) {
  return textField(name, kEmailLength);
}

}  // namespace

RecommendationPage::RecommendationPage(const DialogContext& context)
    : DialogPage(context),
      senderEmail_(emailField("edit13VasEmail")),
      friendEmail_(emailField("edit13EmailZnameho")),
      text_(new QPlainTextEdit),
      defaultText_(new QPushButton(QStringLiteral("Vložit výchozí text doporučení"))) {
  text_->setObjectName(QStringLiteral("memo13Text"));
  // Tab moves on to the next control instead of typing a tab into the message.
  text_->setTabChangesFocus(true);
  Cp1250Guard::install(text_, kTextLength);
  defaultText_->setObjectName(QStringLiteral("btn13VychoziText"));
  // Replaces the whole text, including the user's edits.
  connect(defaultText_, &QPushButton::clicked, this, [this] {
    text_->setPlainText(memoForEditing(TNString(defaultRecommendationText())).text);
  });

  auto* info = new QFrame;
  info->setObjectName(QStringLiteral("p13Info"));
  info->setFrameShape(QFrame::StyledPanel);
  auto* infoText =
      new QLabel(QStringLiteral("Víte, že...\n...instalační soubor Velmora můžete bezplatně šířit "
                                "bez jakýchkoli omezení? Můžete jej zasílat e-mailem, umísťovat "
                                "na www stránky či CD a DVD nebo šířit jinou metodou."));
  infoText->setObjectName(QStringLiteral("label13Info"));
  infoText->setWordWrap(true);
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->setContentsMargins(8, 6, 8, 6);
  infoLayout->addWidget(infoText);

  auto* grid = new QGridLayout;
  grid->addWidget(buddyLabel(QStringLiteral("Váš e-mail:"), "label13VasEmail", senderEmail_), 0, 0);
  grid->addWidget(senderEmail_, 0, 1);
  grid->addWidget(
      buddyLabel(QStringLiteral("E-mail známého:"), "label13EmailZnameho", friendEmail_), 1, 0);
  grid->addWidget(friendEmail_, 1, 1);
  grid->addWidget(buddyLabel(QStringLiteral("Text zprávy:"), "label13Text", text_), 2, 0,
                  Qt::AlignTop);
  grid->addWidget(text_, 2, 1);
  grid->addWidget(defaultText_, 3, 1, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(grid, 1);
  layout->addWidget(info);
}

void RecommendationPage::showing() {
  const TNSetup& setup = context().setup();
  senderEmail_->setText(fromCp1250(setup.getText(keys::EmailDoporucujiciho)));
  friendEmail_->setText(fromCp1250(setup.getText(keys::EmailZnameho)));
  // memoForEditing turns the stored text into the form the field edits; store() reverses this with
  // memoForStoring.
  text_->setPlainText(memoForEditing(setup.getText(keys::TextDoporuceni)).text);
  senderEmail_->setFocus();
}

// checkEmail answers 1 for an accepted address; any other code selects its message through
// emailCheckMessage.
bool RecommendationPage::emailAccepted(QLineEdit* field) {
  const int code = online::checkEmail(toCp1250(field->text()).view());
  if (code == 1) {
    return true;
  }
  context().services.messages.show(online::kEmailCheckTitle, online::emailCheckMessage(code),
                                   MessageIcon::None, MessageButtons::Ok);
  field->setFocus();
  return false;
}

bool RecommendationPage::store() {
  // The sender is checked first, so when both addresses are wrong only the sender's message
  // appears and the sender's field gets the focus.
  if (!emailAccepted(senderEmail_) || !emailAccepted(friendEmail_)) {
    return false;
  }
  // The service's messages have always had CR LF line ends.
  const TNString text = memoForStoring(text_->toPlainText(), true);
  // The length is checked on the converted text, line ends included, which is the text that is
  // stored and sent.
  if (!online::recommendationLongEnough(text.view())) {
    context().services.messages.error(online::kTooShortTitle, online::kTooShortMessage);
    text_->setFocus();
    return false;
  }
  const TNString sender = toCp1250(senderEmail_->text());
  const TNString recipient = toCp1250(friendEmail_->text());
  TNSetup& setup = context().setup();
  // The settings are written before the send, so they stay in the setup even when sending fails or
  // is cancelled.
  setup.setText(keys::EmailDoporucujiciho, sender.view(), TNSetup::Text);
  setup.setText(keys::EmailZnameho, recipient.view(), TNSetup::ShortText);
  setup.setText(keys::TextDoporuceni, text.view(), TNSetup::Text);

  // The request address carries the session's installation id together with both addresses and the
  // text, all in code page 1250.
  const std::string address = online::recommendationAddress(
      online::serviceBaseAddress(setup), context().services.objects.session.installationId(),
      sender.view(), recipient.view(), text.view());
  // Zrušit keeps the page open as it is, with nothing shown.
  return httpReturn(this, context().services, address, QStringLiteral("Odesílám doporučení..."),
                    true) == 1;
}

}  // namespace velmora::ui
