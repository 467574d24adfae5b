#pragma once

#include <QObject>

class QDateEdit;
class QLineEdit;

namespace velmora {
class MessageService;
class TNMediaItem;
}  // namespace velmora

namespace velmora::ui {

class DigitsOnly;

// The release date: a year field (four digits, empty for an unknown year) and a date picker that
// carries a date-is-set mark. Typing a year sets the working copy's release year at once and
// marks the date set unless the year is 0; picking a date marks it set. On confirm a set date is
// the picker's date; otherwise the release year becomes 0, the date is unknown.
class ReleaseDateFields final : public QObject {
  Q_OBJECT

 public:
  ReleaseDateFields(QLineEdit* year, QDateEdit* picker, MessageService& messages,
                    QObject* parent = nullptr);

  // Shows the working copy's release date; later changes of the year go into it.
  void show(TNMediaItem& working);
  // Takes the release date into the working copy.
  void read(TNMediaItem& working) const;

  [[nodiscard]] bool dateIsSet() const { return dateSet_; }

 private:
  void yearAccepted(std::int64_t year);

  QLineEdit* year_;
  QDateEdit* picker_;
  DigitsOnly* digits_;
  TNMediaItem* working_ = nullptr;
  bool dateSet_ = false;
  bool showing_ = false;
};

}  // namespace velmora::ui
