#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "core/base/money.h"
#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"
#include "ui/common/dates.h"
#include "ui/common/text.h"

namespace velmora::ui {

// Which control shows which field of a record or of its kind part, so that showing the part and
// reading it back on confirm is one list, not two. Part is TNMediaItem or a kind part.
template <class Part>
class FieldBindings {
 public:
  // A text as typed.
  void text(QLineEdit* edit, TNString Part::*field) {
    add([=](const Part& part) { edit->setText(fromCp1250(part.*field)); },
        [=](Part& part) { part.*field = toCp1250(edit->text()); });
  }
  // A multi-line text, stored back with the line ends it had.
  void memo(QPlainTextEdit* memo, TNString Part::*field) {
    add(
        [=](const Part& part) {
          const MemoText shown = memoForEditing(part.*field);
          memo->setPlainText(shown.text);
          memo->setProperty(kCrLf, shown.crLf);
        },
        [=](Part& part) {
          part.*field = memoForStoring(memo->toPlainText(), memo->property(kCrLf).toBool());
        });
  }
  void flag(QCheckBox* box, std::uint8_t Part::*field) {
    add([=](const Part& part) { box->setChecked(part.*field != 0); },
        [=](Part& part) { part.*field = box->isChecked() ? 1 : 0; });
  }
  // A position in a fixed list. A stored value outside the list shows no selection and is kept.
  void choice(QComboBox* box, std::int32_t Part::*field) {
    add(
        [=](const Part& part) {
          const std::int32_t value = part.*field;
          box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
        },
        [=](Part& part) {
          if (box->currentIndex() >= 0) {
            part.*field = box->currentIndex();
          }
        });
  }
  // A number from the digits of the text, every other character skipped; empty gives 0.
  void digits(QLineEdit* edit, std::int32_t Part::*field) {
    add([=](const Part& part) { edit->setText(QString::number(part.*field)); },
        [=](Part& part) {
          const std::int64_t value = digitsToNumber(edit->text().toStdString());
          part.*field = static_cast<std::int32_t>(
              std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
        });
  }
  // The date part; a stored date that names no day leaves the picker as it was and, unless the
  // user picks a date, is stored back as it was.
  void date(QDateEdit* picker, TNDatumCas Part::*field) {
    add(
        [=](const Part& part) {
          showDate(picker, part.*field);
          picker->setProperty(kShownDate, picker->date());
        },
        [=](Part& part) {
          if (toQDate(part.*field).isValid() || picker->date() != picker->property(kShownDate)) {
            setDatePart(part.*field, picker->date());
          }
        });
  }

  void show(const Part& part) const {
    for (const auto& step : show_) {
      step(part);
    }
  }
  void read(Part& part) const {
    for (const auto& step : read_) {
      step(part);
    }
  }

 private:
  static constexpr const char* kShownDate = "velmoraShownDate";
  static constexpr const char* kCrLf = "velmoraCrLf";

  void add(std::function<void(const Part&)> show, std::function<void(Part&)> read) {
    show_.push_back(std::move(show));
    read_.push_back(std::move(read));
  }

  std::vector<std::function<void(const Part&)>> show_;
  std::vector<std::function<void(Part&)>> read_;
};

}  // namespace velmora::ui
