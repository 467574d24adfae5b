#pragma once

#include <QWidget>

namespace velmora::ui {

class ShadowedLabel;

// The title band pNadpis at the top of the dialog window: title and subtitle, each with its
// shadow, over a gradient.
class TitleBand final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 56;

  explicit TitleBand(QWidget* parent = nullptr);

  void setTexts(const QString& title, const QString& subtitle);
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ShadowedLabel* title_;
  ShadowedLabel* subtitle_;
};

}  // namespace velmora::ui
