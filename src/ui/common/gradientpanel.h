#pragma once

#include <QColor>
#include <QWidget>

namespace velmora::ui {

// A panel filled with a vertical gradient.
class GradientPanel final : public QWidget {
  Q_OBJECT

 public:
  GradientPanel(QColor top, QColor bottom, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor top_;
  QColor bottom_;
};

}  // namespace velmora::ui
