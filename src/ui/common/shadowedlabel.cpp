/*
 * Draws a text twice: a shadow label under the main label, both in one grid cell. setText and
 * setTextFont change both labels together, while the colours are set per label.
 */
#include "ui/common/shadowedlabel.h"

#include <QGridLayout>
#include <QLabel>

namespace velmora::ui {

ShadowedLabel::ShadowedLabel(const QString& objectName, QWidget* parent)
    : QWidget(parent), shadow_(new QLabel(this)), label_(new QLabel(this)) {
  label_->setObjectName(objectName);
  shadow_->setObjectName(objectName + QStringLiteral("Stin"));
  // Both labels share one cell; the margins shift the shadow by one pixel.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The uneven margins give both labels the same size while the shadow's text sits one pixel right
  // and one pixel down from the label's.
  shadow_->setContentsMargins(1, 1, 0, 0);
  label_->setContentsMargins(0, 0, 1, 1);
  layout->addWidget(shadow_, 0, 0);
  layout->addWidget(label_, 0, 0);
  // Raising keeps the main label painted over its shadow in the shared cell.
  label_->raise();
}

void ShadowedLabel::setText(const QString& text) {
  label_->setText(text);
  shadow_->setText(text);
}

QString ShadowedLabel::text() const {
  return label_->text();
}

void ShadowedLabel::setTextFont(const QFont& font) {
  label_->setFont(font);
  shadow_->setFont(font);
}

// One palette copy serves both labels: only WindowText changes between the two setPalette calls,
// so every other role comes from the main label.
void ShadowedLabel::setColours(const QColor& text, const QColor& shadow) {
  QPalette colours = label_->palette();
  colours.setColor(QPalette::WindowText, text);
  label_->setPalette(colours);
  colours.setColor(QPalette::WindowText, shadow);
  shadow_->setPalette(colours);
}

}  // namespace velmora::ui
