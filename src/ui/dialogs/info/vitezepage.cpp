/*
 * Shows the notice text with the download page put in for %1, and a check box that writes its
 * setting as soon as it is clicked; showing loads the box from the settings and puts the focus on
 * the close button.
 */
#include "ui/dialogs/info/vitezepage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialoghost.h"

namespace velmora::ui {

ViteZePage::ViteZePage(const DialogContext& context)
    : DialogPage(context),
      hideNextTime_(new QCheckBox(QStringLiteral("Tento dialog příště nezobrazovat"))) {
  auto* notice = new QLabel(
      QStringLiteral(
          "Program Velmora smíte zcela legálně a zdarma šířit dál.\n\n"
          "Líbí-li se Vám, dejte jeho instalační soubor svým přátelům, známým a kolegům: na "
          "flash disku, na CD nebo e-mailem. Můžete jim také poslat adresu stránky, odkud si "
          "jej sami stáhnou:\n%1\n\n"
          "Šířit smíte jen nezměněný instalační soubor tak, jak jste jej získali od výrobce; "
          "program nesmíte prodávat ani upravovat.\n\n"
          "Děkujeme, že pomáháte, aby se o programu Velmora dozvěděli další lidé.")
          .arg(fromUtf8(product::kDownloadPage)));
  notice->setObjectName(QStringLiteral("label33Text"));
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hideNextTime_->setObjectName(QStringLiteral("check33JizNezobrazovat"));
  // clicked, not toggled: setChecked in showing does not write the setting back.
  connect(hideNextTime_, &QCheckBox::clicked, this, [this](bool checked) {
    // Stored as 1 or 0 of kind YesNo.
    this->context().setup().setNumber(keys::NezobrazovatViteZe, checked ? 1 : 0, TNSetup::YesNo);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 8);
  layout->addWidget(notice, 1);
  layout->addWidget(hideNextTime_);
}

void ViteZePage::showing() {
  hideNextTime_->setChecked(context().setup().getYesNo(keys::NezobrazovatViteZe));
  // host() is nullptr while the page has no window, and then the focus is left as it is.
  if (DialogHost* window = host()) {
    window->closeButton()->setFocus();
  }
}

}  // namespace velmora::ui
