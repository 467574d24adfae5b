#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "core/editing/fieldrules.h"

class QLineEdit;
class QWidget;

namespace velmora {
class MessageService;
}

namespace velmora::ui {

// Keeps a line edit to decimal digits. A change that brings any other character puts the last
// accepted number back, written as a whole number, with the caret where the last key press left
// it; any other change makes the text's number the accepted one.
class DigitsOnly final : public QObject {
  Q_OBJECT

 public:
  static DigitsOnly* install(QLineEdit* edit);
  // The filter of an edit, or nullptr.
  [[nodiscard]] static DigitsOnly* of(const QLineEdit* edit);

  // Shows a text the program chose; its number becomes the accepted one without a signal.
  void show(const QString& text, std::int64_t value);
  [[nodiscard]] std::int64_t accepted() const { return accepted_; }

 signals:
  // The user's change was taken: the text's number.
  void numberAccepted(std::int64_t value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DigitsOnly(QLineEdit* edit);
  void changed(const QString& text);

  QLineEdit* edit_;
  std::int64_t accepted_ = 0;
  int caret_ = 0;
  bool restoring_ = false;
};

// Checks a number field when the user leaves it. A number the rule refuses gets the rule's
// message titled "Chyba", the focus goes back to the field and the number becomes 0; the field is
// then written again in its form (which fires its change as a user's change would). A page that
// is confirmed while such a field still holds the focus runs the check first (runOnFocused).
class LeaveCheck final : public QObject {
  Q_OBJECT

 public:
  // The message for a number the field does not take, or an empty text.
  using Rule = std::function<std::string(std::int64_t)>;
  // How the field shows a number after the check; without a form the field keeps what was
  // typed unless the number was refused.
  using Form = std::function<QString(std::int64_t)>;

  static LeaveCheck* install(QLineEdit* edit, MessageService& messages, Rule rule, Form form);
  // A rule that takes the numbers of the range and names the field in its message.
  [[nodiscard]] static Rule range(std::string_view field, editing::NumberRange range);
  // Forms: a whole number, two digits with a leading zero.
  [[nodiscard]] static QString whole(std::int64_t value);
  [[nodiscard]] static QString twoDigits(std::int64_t value);

  // Checks the field now; false when the number was refused (and replaced by 0).
  bool run();
  // Runs the check of the field that has the focus inside root, if it has one.
  static bool runOnFocused(const QWidget* root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LeaveCheck(QLineEdit* edit, MessageService& messages, Rule rule, Form form);

  QLineEdit* edit_;
  MessageService& messages_;
  Rule rule_;
  Form form_;
  bool running_ = false;
};

}  // namespace velmora::ui
