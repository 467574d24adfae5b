#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <string_view>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace velmora {
class MessageService;
}

namespace velmora::ui {

class DigitsOnly;

// A price or fee edited as whole crowns (up to five digits) and two-digit hundredths. Both
// fields take digits only and are checked when left: crowns 0..99999, hundredths 0..99, and
// together no more than the catalogue file keeps (655,35 Kč). The amount is read from what the
// fields show, so an unchanged amount is stored unchanged.
class MoneyFields final : public QObject {
  Q_OBJECT

 public:
  // fieldName names the amount in the messages ("Pořizovací cena").
  MoneyFields(QLineEdit* crowns, QLineEdit* hundredths, std::string_view fieldName,
              MessageService& messages, QObject* parent = nullptr);

  // Crowns as a whole number, hundredths as two digits; they become the last accepted numbers.
  void show(std::int32_t amount);
  // Crowns x 100 + hundredths, each by the digits of its field.
  [[nodiscard]] std::int32_t amount() const;

  [[nodiscard]] QLineEdit* crowns() const { return crowns_; }
  [[nodiscard]] QLineEdit* hundredths() const { return hundredths_; }

 private:
  QLineEdit* crowns_;
  QLineEdit* hundredths_;
  DigitsOnly* crownsDigits_;
  DigitsOnly* hundredthsDigits_;
  std::string limitMessage_;
};

// The two fields of a price or fee on a page, as a row: crowns "," hundredths "Kč".
QHBoxLayout* moneyRow(QWidget* page, const char* crownsName, const char* hundredthsName,
                      QLineEdit** crowns, QLineEdit** hundredths);

}  // namespace velmora::ui
