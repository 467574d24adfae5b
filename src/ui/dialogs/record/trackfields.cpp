/*
 * Builds the editor for one audio track and the editor for one video track on the sub-list tabs.
 * Each constructor creates its fields with the sublist helpers and installs range checks that run
 * when a field is left. It then binds every field to a Track member through binder_, whose
 * callback emits edited on each change. Finally it lays the fields out with FieldGrid and keeps
 * them all in fields_.
 */
#include "ui/dialogs/record/trackfields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/dialogs/record/numberfields.h"

namespace velmora::ui {
namespace {

using namespace sublist;

// Rows of captions and fields: a field that takes a whole row, or two short fields side by
// side, each with an optional unit after it.
class FieldGrid {
 public:
  // Four columns: caption, field, second caption, second field. Columns 1 and 3 stretch so the two
  // fields share the spare width, and the zero margins let the grid fill the owner from edge to
  // edge.
  explicit FieldGrid(QWidget* owner) : grid_(new QGridLayout(owner)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(3, 1);
  }

  void add(std::string_view text, QWidget* field, std::string_view unit = {}) {
    // A whole-row field starts at column 1 and spans 3, covering the second caption's column as
    // well.
    place(text, field, unit, 0, 3);
    ++row_;
  }
  // row_ is not advanced here: the layout fills only column 1, and pair places its second field on
  // the same row before advancing.
  void add(std::string_view text, QLayout* fields) {
    grid_->addWidget(new QLabel(fromUtf8(text)), row_, 0);
    grid_->addLayout(fields, row_, 1);
  }
  void pair(std::string_view text, QWidget* field, std::string_view unit, std::string_view text2,
            QWidget* field2, std::string_view unit2 = {}) {
    // The first caption goes in column 0 with its field in 1, and the second caption in column 2
    // with its field in 3, each spanning one column.
    place(text, field, unit, 0, 1);
    place(text2, field2, unit2, 2, 1);
    ++row_;
  }
  void pair(std::string_view text, QLayout* fields, std::string_view text2, QWidget* field2) {
    add(text, fields);
    place(text2, field2, {}, 2, 1);
    ++row_;
  }
  void addMemo(std::string_view text, QWidget* memo) {
    // The caption is top-aligned so it stays beside the memo's first line, and the row stretch
    // lets the memo take the grid's spare height.
    grid_->addWidget(caption(text, memo), row_, 0, Qt::AlignTop);
    grid_->addWidget(memo, row_, 1, 1, 3);
    grid_->setRowStretch(row_, 1);
    ++row_;
  }

 private:
  void place(std::string_view text, QWidget* field, std::string_view unit, int column, int span) {
    // The caption is made the field's buddy. With a unit, the field gets stretch 1 in a row
    // layout, so the unit label keeps its natural width at the right.
    grid_->addWidget(caption(text, field), row_, column);
    if (unit.empty()) {
      grid_->addWidget(field, row_, column + 1, 1, span);
      return;
    }
    auto* line = new QHBoxLayout;
    line->addWidget(field, 1);
    line->addWidget(new QLabel(fromUtf8(unit)));
    grid_->addLayout(line, row_, column + 1, 1, span);
  }

  QGridLayout* grid_;
  int row_ = 0;
};

// A number the catalogue file keeps in fewer bytes than the field's six digits.
void limitOnLeaving(QLineEdit* edit, MessageService& messages, std::string_view field,
                    editing::NumberRange range) {
  // The range check is installed with the field's name for its message and LeaveCheck::whole for
  // the text.
  LeaveCheck::install(edit, messages, LeaveCheck::range(field, range), LeaveCheck::whole);
}

}  // namespace

AudioTrackFields::AudioTrackFields(MessageService& messages, QWidget* parent)
    : TrackFields(parent), binder_([this] { emit edited(); }) {
  auto* type = enumField("combo15AudioStopyTyp", FixedEnum::TypStopy);
  auto* number = numberField("edit15AudioStopyCislo");
  auto* name = textField("edit15AudioStopyNazev");
  auto* performer = textField("edit15AudioStopyInterpret");
  auto* music = textField("edit15AudioStopyHudba");
  auto* lyrics = textField("edit15AudioStopyText");
  auto* minutes = numberField("edit15AudioStopyDelkaMinuty");
  auto* seconds = numberField("edit15AudioStopyDelkaSekundy", kSecondsDigits);
  auto* compression = textField("edit15AudioStopyKomprese");
  auto* bitRate = numberField("edit15AudioStopyDatovyTok");
  auto* fileSize = numberField("edit15AudioStopyVelikostSouboru");
  auto* description = memoField("memo15AudioStopyPopis", kDescriptionLength);

  // The track number is checked against the word range and the minutes against the byte range. The
  // seconds are checked against the seconds range with two-digit text. Bit rate and file size get
  // no range check beyond their six digits.
  limitOnLeaving(number, messages, editing::kFieldTrackNumber, editing::kWordRange);
  limitOnLeaving(minutes, messages, editing::kFieldTrackMinutes, editing::kByteRange);
  LeaveCheck::install(seconds, messages,
                      LeaveCheck::range(editing::kFieldTrackSeconds, editing::kSecondsRange),
                      LeaveCheck::twoDigits);

  binder_.choice(type, &Track::Typ);
  // Each number binding uses the same text form as the field's check, whole or twoDigits.
  binder_.number(number, &Track::Cislo, LeaveCheck::whole);
  binder_.text(name, &Track::Nazev);
  binder_.text(performer, &Track::Interpret);
  binder_.text(music, &Track::Hudba);
  binder_.text(lyrics, &Track::Text);
  binder_.number(minutes, &Track::DelkaMinuty, LeaveCheck::whole);
  binder_.number(seconds, &Track::DelkaSekundy, LeaveCheck::twoDigits);
  binder_.text(compression, &Track::Komprese);
  binder_.number(bitRate, &Track::DatovyTok, LeaveCheck::whole);
  binder_.number(fileSize, &Track::VelikostSouboru, LeaveCheck::whole);
  binder_.memo(description, &Track::Popis);

  FieldGrid grid(this);
  grid.pair("Typ stopy:", type, {}, "Číslo stopy:", number);
  grid.add("Název:", name);
  grid.add("Interpret:", performer);
  grid.add("Hudba:", music);
  grid.add("Text:", lyrics);
  // The length row is minutes, a colon label, then seconds. It goes in through pair's layout
  // overload, so Délka and Komprese share one row.
  auto* length = new QHBoxLayout;
  length->addWidget(minutes, 1);
  length->addWidget(new QLabel(QStringLiteral(":")));
  length->addWidget(seconds);
  // The width is capped at the width of "000" plus 16 pixels; if "000" measures 21 px, seconds may
  // be at most 37 px wide.
  seconds->setMaximumWidth(seconds->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
  grid.pair("Délka:", length, "Komprese:", compression);
  grid.pair("Datový tok:", bitRate, "kbps", "Velikost souboru:", fileSize, "MB");
  grid.addMemo("Popis:", description);

  // Holds all twelve controls in the order they are laid out.
  fields_ = {type,    number,  name,        performer, music,    lyrics,
             minutes, seconds, compression, bitRate,   fileSize, description};
}

VideoTrackFields::VideoTrackFields(MessageService& messages, QWidget* parent)
    : TrackFields(parent), binder_([this] { emit edited(); }) {
  auto* type = enumField("combo15VideoStopyTyp", FixedEnum::TypStopy);
  auto* length = numberField("edit15VideoStopyDelka");
  auto* name = textField("edit15VideoStopyNazev");
  auto* compression = textField("edit15VideoStopyKomprese");
  auto* bitRate = numberField("edit15VideoStopyDatovyTok");
  auto* soundCompression = textField("edit15VideoStopyKompreseZvuku");
  auto* soundBitRate = numberField("edit15VideoStopyDatovyTokZvuku");
  auto* fileSize = numberField("edit15VideoStopyVelikostSouboru");
  auto* aspect = enumField("combo15VideoStopyFormatObrazu", FixedEnum::FormatObrazu);
  auto* resolution = textField("edit15VideoStopyRozliseni");
  auto* description = memoField("memo15VideoStopyPopis", kDescriptionLength);

  // Only the length gets a range check, against the byte range; the bit rates and the file size
  // are limited only by their six digits.
  limitOnLeaving(length, messages, editing::kFieldTrackLength, editing::kByteRange);

  binder_.choice(type, &Track::Typ);
  binder_.number(length, &Track::Delka, LeaveCheck::whole);
  binder_.text(name, &Track::Nazev);
  binder_.text(compression, &Track::Komprese);
  binder_.number(bitRate, &Track::DatovyTok, LeaveCheck::whole);
  binder_.text(soundCompression, &Track::KompreseZvuku);
  binder_.number(soundBitRate, &Track::DatovyTokZvuku, LeaveCheck::whole);
  binder_.number(fileSize, &Track::VelikostSouboru, LeaveCheck::whole);
  binder_.choice(aspect, &Track::FormatObrazu);
  binder_.text(resolution, &Track::Rozliseni);
  binder_.memo(description, &Track::Popis);

  FieldGrid grid(this);
  grid.pair("Typ:", type, {}, "Délka:", length, "minut");
  grid.add("Název:", name);
  grid.pair("Komprese:", compression, {}, "Datový tok:", bitRate, "kbps");
  grid.pair("Komprese zvuku:", soundCompression, {}, "Datový tok:", soundBitRate, "kbps");
  grid.pair("Velikost souboru:", fileSize, "MBytů", "Formát obrazu:", aspect);
  // Resolution is a text field with a "px" unit and takes the whole row.
  grid.add("Rozlišení:", resolution, "px");
  grid.addMemo("Popis:", description);

  // Holds all eleven controls in the order they are laid out.
  fields_ = {type,         length,   name,   compression, bitRate,    soundCompression,
             soundBitRate, fileSize, aspect, resolution,  description};
}

}  // namespace velmora::ui
