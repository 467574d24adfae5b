/*
 * Builds the maker's contact page: a gradient panel with the maker's name in capitals, beside the
 * maker's name again, a wrapped text and a link. The link opens the maker's fixed web address with
 * the program's referrer code added.
 */
#include "ui/dialogs/info/makercontactpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/desktop.h"
#include "core/app/productinfo.h"
#include "core/online/weblinks.h"
#include "ui/common/gradientpanel.h"
#include "ui/common/linklabel.h"
#include "ui/common/text.h"

namespace velmora::ui {

MakerContactPage::MakerContactPage(const DialogContext& context) : DialogPage(context) {
  auto* logo = new GradientPanel(QColor(0x1C, 0x3C, 0x78), QColor(0x4A, 0x7C, 0xC4), this);
  logo->setObjectName(QStringLiteral("p4Logo"));
  auto* logoText = new QLabel(fromUtf8(product::kMakerName).toUpper());
  logoText->setObjectName(QStringLiteral("label4Logo"));
  QFont logoFont = logoText->font();
  logoFont.setBold(true);
  // 2 pixels of extra space between letters, and 1.5 times the font size: 9 pt becomes 13.5 pt.
  logoFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  logoFont.setPointSizeF(logoFont.pointSizeF() * 1.5);
  logoText->setFont(logoFont);
  QPalette light = logoText->palette();
  light.setColor(QPalette::WindowText, Qt::white);
  logoText->setPalette(light);
  auto* logoLayout = new QVBoxLayout(logo);
  logoLayout->setContentsMargins(12, 8, 12, 8);
  logoLayout->addWidget(logoText, 0, Qt::AlignCenter);

  auto* maker = new QLabel(QStringLiteral("Výrobcem aplikace \"Velmora\" je firma"));
  maker->setObjectName(QStringLiteral("label4Vyrobce"));
  auto* name = new QLabel(fromUtf8(product::kMakerName));
  name->setObjectName(QStringLiteral("label4Firma"));
  QFont nameFont = name->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
  name->setFont(nameFont);
  auto* services = new QLabel(QStringLiteral(
      "Rádi pro Vás vyvineme program na zakázku, vytvoříme a budeme spravovat Vaše www "
      "stránky a pomůžeme Vám s našimi produkty."));
  services->setObjectName(QStringLiteral("label4Sluzby"));
  // Wrapping gives the text the column's width.
  services->setWordWrap(true);
  auto* homepage = new LinkLabel(fromUtf8(product::kMakerWebServerShown));
  homepage->setObjectName(QStringLiteral("label4Homepage"));
  homepage->setToolTip(QStringLiteral("Vstupte na naše www stránky..."));
  connect(homepage, &LinkLabel::clicked, this, &MakerContactPage::openMakersSite);

  auto* text = new QVBoxLayout;
  text->setContentsMargins(0, 8, 0, 8);
  text->setSpacing(4);
  text->addWidget(maker);
  text->addWidget(name);
  text->addSpacing(4);
  text->addWidget(services);
  // The stretch pushes the link to the bottom of the text column.
  text->addStretch(1);
  text->addWidget(homepage, 0, Qt::AlignLeft);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 10, 0);
  layout->setSpacing(12);
  layout->addWidget(logo, 2);
  // Stretch 2 to 5: the logo takes two sevenths of the spare width.
  layout->addLayout(text, 5);
}

void MakerContactPage::openMakersSite() {
  (void)context().services.desktop.openAddress(online::withReferrer(
      product::kMakerWebServer, context().services.objects.program.referrerCode));
}

}  // namespace velmora::ui
