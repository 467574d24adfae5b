#pragma once

#include <QLabel>

namespace velmora::ui {

// A clickable text: blue and underlined; red without underline while the pointer is over it.
class LinkLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setHovered(bool hovered);
};

}  // namespace velmora::ui
