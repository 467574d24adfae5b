/*
 * Builds the about page: a gradient panel holding the product's name, version and home page link,
 * beside a wrapped description. The constructor only lays the widgets out; prepare fills the name
 * and version from the application state, and the link opens the home page address kept in the
 * settings.
 */
#include "ui/dialogs/info/aboutpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/desktop.h"
#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "core/online/weblinks.h"
#include "ui/common/gradientpanel.h"
#include "ui/common/linklabel.h"
#include "ui/common/shadowedlabel.h"
#include "ui/common/text.h"

namespace velmora::ui {

AboutPage::AboutPage(const DialogContext& context)
    : DialogPage(context),
      name_(new ShadowedLabel(QStringLiteral("label0Nazev"))),
      version_(new QLabel) {
  auto* logo = new GradientPanel(QColor(0x1C, 0x3C, 0x78), QColor(0xEC, 0xF2, 0xFC), this);
  logo->setObjectName(QStringLiteral("p0Logo"));
  QFont nameFont = name_->font();
  nameFont.setBold(true);
  // 1.8 times the label's font: a 9 pt font becomes 16.2 pt.
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
  name_->setTextFont(nameFont);
  name_->setColours(Qt::white, QColor(0x10, 0x20, 0x40));
  version_->setObjectName(QStringLiteral("label0Verze"));
  // White text, to read on the panel's dark top.
  QPalette light = version_->palette();
  light.setColor(QPalette::WindowText, Qt::white);
  version_->setPalette(light);

  auto* homepage = new LinkLabel(fromUtf8(product::kMakerWebServerShown));
  homepage->setObjectName(QStringLiteral("label0Homepage"));
  homepage->setToolTip(QStringLiteral("Otevře domovskou www stránku aplikace"));
  connect(homepage, &LinkLabel::clicked, this, &AboutPage::openHomepage);

  auto* logoLayout = new QVBoxLayout(logo);
  logoLayout->setContentsMargins(14, 14, 14, 12);
  // Name and version on the dark top, the link on the light bottom.
  logoLayout->addSpacing(16);
  logoLayout->addWidget(name_, 0, Qt::AlignHCenter);
  logoLayout->addWidget(version_, 0, Qt::AlignHCenter);
  logoLayout->addStretch(1);
  logoLayout->addWidget(homepage, 0, Qt::AlignHCenter);

  auto* description = new QLabel(QStringLiteral(
      "Velmora je katalog Vaší domácí sbírky hudebních alb, filmů a knih.\n\n"
      "Ke každému titulu si zapíšete jeho údaje, obaly, kategorie a klíčová slova. Program "
      "hlídá, komu jste co půjčili a kdy to má vrátit, a vede adresář Vašich přátel "
      "s připomínkou jejich narozenin.\n\n"
      "Výrobcem programu je firma Orvanta."));
  description->setObjectName(QStringLiteral("label0Popis"));
  // Wrapping lets the description's height depend on its width, which the host's sizing takes into
  // account.
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 10, 0);
  layout->setSpacing(12);
  // Stretch 2 to 3: the logo gets two fifths of the spare width, the text three fifths.
  layout->addWidget(logo, 2);
  auto* text = new QVBoxLayout;
  text->setContentsMargins(0, 12, 0, 8);
  text->addWidget(description, 1);
  layout->addLayout(text, 3);
}

bool AboutPage::prepare() {
  const TNGlobal& global = context().global();
  // Example: product name "Name" and major version 3 show as "Name 3".
  name_->setText(fromUtf8(global.productName) + QLatin1Char(' ') +
                 QString::number(global.majorVersion));
  // Two spaces pad the version on each side.
  version_->setText(QStringLiteral("  verze ") + fromUtf8(global.versionText) +
                    QStringLiteral("  "));
  return true;
}

void AboutPage::openHomepage() {
  (void)context().services.desktop.openAddress(online::storedAddress(
      context().setup(), keys::Homepage, context().services.objects.program.referrerCode));
}

}  // namespace velmora::ui
