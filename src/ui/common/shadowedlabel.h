#pragma once

#include <QWidget>

class QLabel;

namespace velmora::ui {

// A label drawn twice: its shadow twin (object name + "Stin") lies one pixel right and down
// under it and always repeats its text.
class ShadowedLabel final : public QWidget {
  Q_OBJECT

 public:
  ShadowedLabel(const QString& objectName, QWidget* parent = nullptr);

  void setText(const QString& text);
  [[nodiscard]] QString text() const;
  // Font and colours of the text and of its shadow.
  void setTextFont(const QFont& font);
  void setColours(const QColor& text, const QColor& shadow);

  [[nodiscard]] QLabel* label() const { return label_; }
  [[nodiscard]] QLabel* shadow() const { return shadow_; }

 private:
  QLabel* shadow_;
  QLabel* label_;
};

}  // namespace velmora::ui
