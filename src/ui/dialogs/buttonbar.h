#pragma once

#include <QWidget>

class QPushButton;

namespace velmora::ui {

class LinkLabel;

// The button bar pBottom: the help link on the left, the confirm button btnUlozit and the close
// button btnZavrit on the right.
class ButtonBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 36;
  static constexpr int kRightMargin = 5;  // from the close button to the bar's right edge
  static constexpr int kButtonGap = 3;    // between the two buttons

  explicit ButtonBar(QWidget* parent = nullptr);

  [[nodiscard]] QPushButton* confirmButton() const { return confirm_; }
  [[nodiscard]] QPushButton* closeButton() const { return close_; }
  [[nodiscard]] LinkLabel* helpLink() const { return help_; }

  // Places the buttons from the right edge; runs whenever the bar is resized.
  void layoutButtons();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPushButton* confirm_;
  QPushButton* close_;
  LinkLabel* help_;
};

}  // namespace velmora::ui
