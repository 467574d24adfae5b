/*
 * Builds the two pages that show a record's media and their tracks, and keeps them in step. Two
 * combo boxes list the same media. When the user changes one, the other is set to match with its
 * signals blocked, and then the selected medium is shown once. Each add, remove or move goes
 * through a pure virtual hook that the MediaTabsOf template implements for one kind. The media are
 * then filled again at a chosen position, which sets both selectors and shows that medium.
 * MediaTabsOf binds the medium's fields through an ItemBinder and attaches the selected medium's
 * track list to a ListCommands. Because of that, showing another medium also refills the track
 * list.
 */
#include "ui/dialogs/record/mediatabs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/app/messageservice.h"
#include "ui/common/text.h"
#include "ui/dialogs/record/drawnlist.h"
#include "ui/dialogs/record/sublistpage.h"

namespace velmora::ui {
namespace {

using namespace sublist;

constexpr int kTrackRowHeight = 22;
constexpr int kTextPadding = 4;
constexpr int kMediumContentLength = 255;

constexpr std::string_view kRemoveMediumTitle = "Odstranit médium";
constexpr std::string_view kRemoveMediumQuestion =
    "Opravdu si přejete odstranit informaci o vybraném médiu včetně stop?";
constexpr std::string_view kChooseMediumTitle = "Zvolte médium";
constexpr std::string_view kChooseMediumMessage =
    "Nejprve zvolte nebo přidejte médium, na které se mají stopy přidat!";

// The name parts are joined as given: for example named("btn", "15AudioMedia", "Pridat") gives
// "btn15AudioMediaPridat".
std::string named(std::string_view type, std::string_view part, std::string_view rest = {}) {
  return std::string(type) + std::string(part) + std::string(rest);
}

// With AdjustToMinimumContentsLengthWithIcon, the combo's width comes from a minimum of 24
// characters and not from its longest item.
QComboBox* selector(const std::string& name) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromStdString(name));
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(24);
  return combo;
}

// The trailing stretch keeps the buttons packed at the top of the column.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  for (QPushButton* button : buttons) {
    column->addWidget(button);
  }
  column->addStretch(1);
  return column;
}

}  // namespace

MediaTabs::MediaTabs(MessageService& messages, const Names& names, TrackFields* trackFields)
    : messages_(messages) {
  buildMediaPage(names);
  buildTracksPage(names, trackFields);
}

// A QPointer becomes null once its page is destroyed elsewhere, so deleting data() then does
// nothing.
MediaTabs::~MediaTabs() {
  delete mediaPage_.data();
  delete tracksPage_.data();
}

void MediaTabs::buildMediaPage(const Names& names) {
  mediaPage_ = new QWidget;
  selector_ = selector(named("combo", names.selector));
  addMedium_ = button(named("btn", names.medium, "Pridat"), "Přidat médium");
  removeMedium_ =
      button(named("btn", names.medium, "Smazat"), "Smazat médium", "Vymazat vybrané médium");
  mediumUp_ = button(named("btn", names.medium, "Vys"), "Posunout výš");
  mediumDown_ = button(named("btn", names.medium, "Niz"), "Posunout níž");
  mediumType_ = enumField(named("combo", names.medium, "Typ"), FixedEnum::TypMedia);
  mediumLabel_ = textField(named("edit", names.medium, "Oznaceni"));
  mediumLabel_->setToolTip(QStringLiteral("Např. CD 1, DISK 2 apod."));
  mediumName_ = textField(named("edit", names.medium, "Nazev"));
  mediumContent_ = memoField(named("memo", names.medium, "Obsah"), kMediumContentLength);

  auto* fields = new QFormLayout;
  fields->addRow(caption("Typ:", mediumType_), mediumType_);
  fields->addRow(caption("Označení:", mediumLabel_), mediumLabel_);
  fields->addRow(caption("Název:", mediumName_), mediumName_);
  fields->addRow(caption("Obsah:", mediumContent_), mediumContent_);

  auto* top = new QHBoxLayout;
  top->addWidget(caption("Médium:", selector_));
  top->addWidget(selector_, 1);

  auto* layout = new QGridLayout(mediaPage_);
  layout->addLayout(top, 0, 0, 1, 2);
  layout->addLayout(fields, 1, 0);
  layout->addLayout(buttonColumn({addMedium_, removeMedium_, mediumUp_, mediumDown_}), 1, 1);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(1, 1);
  setReadingOrder({selector_, mediumType_, mediumLabel_, mediumName_, mediumContent_, addMedium_,
                   removeMedium_, mediumUp_, mediumDown_});

  // The other selector is set with its signals blocked, so its own handler does not echo the
  // change back. This way showSelectedMedium runs only once per user change.
  connect(selector_, &QComboBox::currentIndexChanged, this, [this](int position) {
    const QSignalBlocker quiet(selector2_);
    selector2_->setCurrentIndex(position);
    showSelectedMedium();
  });
  connect(addMedium_, &QPushButton::clicked, this, &MediaTabs::onAddMedium);
  connect(removeMedium_, &QPushButton::clicked, this, &MediaTabs::onRemoveMedium);
  connect(mediumUp_, &QPushButton::clicked, this, [this] { onMoveMedium(-1); });
  connect(mediumDown_, &QPushButton::clicked, this, [this] { onMoveMedium(1); });
}

void MediaTabs::buildTracksPage(const Names& names, TrackFields* trackFields) {
  tracksPage_ = new QWidget;
  selector2_ = selector(named("combo", names.selector, "2"));
  // Each row draws the text of its list item, inset by kTextPadding on the left and right,
  // left-aligned, vertically centred and on a single line. The lambda reads tracks_ when a row is
  // painted, so it works even though tracks_ is assigned from this very expression.
  tracks_ = new DrawnList(kTrackRowHeight, 1, true, [this](const DrawnList::Row& row) {
    row.painter.drawText(row.rect.adjusted(kTextPadding, 0, -kTextPadding, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         tracks_->item(row.row)->text());
  });
  tracks_->setObjectName(QString::fromStdString(named("list", names.tracks)));
  addTrack_ = button(named("btn", names.tracks, "Pridat"), "Přidat stopu");
  removeTrack_ = button(named("btn", names.tracks, "Smazat"), "Smazat stopu");
  trackUp_ = button(named("btn", names.tracks, "Vys"), "O řádek výš");
  trackDown_ = button(named("btn", names.tracks, "Niz"), "O řádek níž");

  auto* top = new QHBoxLayout;
  top->addWidget(caption("Médium:", selector2_));
  top->addWidget(selector2_, 1);

  QGridLayout* buttons = itemButtons(addTrack_, removeTrack_, trackUp_, trackDown_);

  auto* left = new QVBoxLayout;
  left->addWidget(tracks_, 1);
  left->addLayout(buttons);

  auto* layout = new QGridLayout(tracksPage_);
  layout->addLayout(top, 0, 0, 1, 2);
  layout->addLayout(left, 1, 0);
  layout->addWidget(trackFields, 1, 1);
  layout->setColumnStretch(0, 2);
  layout->setColumnStretch(1, 3);
  layout->setRowStretch(1, 1);

  // The tab order runs from the second selector through the track list and its four buttons, then
  // through each track field in the order that fields() gives.
  QWidget* previous = selector2_;
  for (QWidget* next : {static_cast<QWidget*>(tracks_), static_cast<QWidget*>(addTrack_),
                        static_cast<QWidget*>(removeTrack_), static_cast<QWidget*>(trackUp_),
                        static_cast<QWidget*>(trackDown_)}) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  }
  for (QWidget* field : trackFields->fields()) {
    QWidget::setTabOrder(previous, field);
    previous = field;
  }

  // This mirrors the handler of the first selector, with the roles of the two combos swapped.
  connect(selector2_, &QComboBox::currentIndexChanged, this, [this](int position) {
    const QSignalBlocker quiet(selector_);
    selector_->setCurrentIndex(position);
    showSelectedMedium();
  });
}

// The index is also checked against mediumCount(). A combo index that does not match a medium,
// including -1 from an empty combo, therefore reads as no selection.
int MediaTabs::selectedMedium() const {
  const int position = selector_->currentIndex();
  return position >= 0 && position < mediumCount() ? position : -1;
}

// Both combos are blocked, so no change handler runs. The caller must show the medium itself.
void MediaTabs::selectMedium(int position) {
  const QSignalBlocker quiet(selector_);
  const QSignalBlocker quiet2(selector2_);
  selector_->setCurrentIndex(position);
  selector2_->setCurrentIndex(position);
}

void MediaTabs::fillMedia() {
  fillMediaAt(selector_->currentIndex());
}

// The texts are built before the combos are cleared. Clearing and refilling both combos with
// signals blocked keeps their index handlers from showing media while the two combos disagree. The
// position wanted goes through editing::clampedSelection with the current count.
// showSelectedMedium then runs once at the end.
void MediaTabs::fillMediaAt(int wanted) {
  const int count = mediumCount();
  const int selected = editing::clampedSelection(wanted, count);
  QStringList texts;
  for (int i = 0; i < count; ++i) {
    texts.append(fromUtf8(selectorText(i)));
  }
  for (QComboBox* combo : {selector_, selector2_}) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(texts);
  }
  selectMedium(selected);
  showSelectedMedium();
}

// The texts are replaced in place without clearing the combos, so the selection and the medium's
// fields are not shown anew while the user edits them. The loop stops at the smaller of the two
// counts.
void MediaTabs::mediumEdited() {
  for (int i = 0; i < mediumCount() && i < selector_->count(); ++i) {
    const QString text = fromUtf8(selectorText(i));
    selector_->setItemText(i, text);
    selector2_->setItemText(i, text);
  }
}

// The medium's fields and its tracks are shown first. Then the remove, up and down buttons are
// passed to showItemCommands with the result of itemCommands for this position and count.
void MediaTabs::showSelectedMedium() {
  const int medium = selectedMedium();
  showMedium(medium);
  showItemCommands(editing::itemCommands(medium, mediumCount()), removeMedium_, mediumUp_,
                   mediumDown_);
}

// This is the track list's mayAdd hook. With no medium selected, the error is shown and
// mediaTabRequested is emitted, so the editor can switch to the media tab.
bool MediaTabs::mediumChosen() {
  if (selectedMedium() >= 0) {
    return true;
  }
  messages_.error(kChooseMediumTitle, kChooseMediumMessage);
  emit mediaTabRequested();
  return false;
}

// hasMedia() is false when the record has no media of this kind, and then the button does nothing.
// reportAdd decides whether the add went through. Only then are the media filled again with the
// new position selected.
void MediaTabs::onAddMedium() {
  if (!hasMedia()) {
    return;
  }
  const editing::AddResult added = addMedium();
  if (reportAdd(messages_, added, editing::SubListKind::Media)) {
    fillMediaAt(added.position);
  }
}

// Removal needs an explicit Yes; any other answer leaves the media unchanged. fillMedia then
// reuses the combo's previous index, which is passed through clampedSelection against the smaller
// count.
void MediaTabs::onRemoveMedium() {
  const int medium = selectedMedium();
  if (medium < 0) {
    return;
  }
  if (messages_.show(kRemoveMediumTitle, kRemoveMediumQuestion, MessageIcon::Question,
                     MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  removeMedium(medium);
  fillMedia();
}

// With three media, moving medium 1 down gives target 2, swaps the two, and selects position 2.
// Moving medium 0 up gives target -1 and does nothing.
void MediaTabs::onMoveMedium(int step) {
  const int medium = selectedMedium();
  const int target = medium + step;
  if (medium < 0 || target < 0 || target >= mediumCount()) {
    return;
  }
  swapMedia(medium, target);
  fillMediaAt(target);
}

// The item types of one record kind.

template <class Kind>
MediaTabsOf<Kind>::MediaTabsOf(MessageService& messages)
    : MediaTabsOf(messages, new typename Kind::Fields(messages)) {}

// The public constructor creates the Fields and delegates here. The same pointer therefore reaches
// the base, which places it in the tracks page, and trackFields_. The base is built first, so
// tracks_ and the track buttons already exist when trackCommands_ takes them. The members are then
// set in declaration order: trackFields_, binder_ and trackCommands_. Edits made through binder_
// call mediumEdited, so the selector texts follow the fields.
template <class Kind>
MediaTabsOf<Kind>::MediaTabsOf(MessageService& messages, Fields* trackFields)
    : MediaTabs(messages, Names{Kind::kSelector, Kind::kMedium, Kind::kTracks}, trackFields),
      trackFields_(trackFields),
      binder_([this] { mediumEdited(); }),
      trackCommands_(messages, editing::SubListKind::Tracks,
                     {tracks_, addTrack_, removeTrack_, trackUp_, trackDown_},
                     {.text = [](const Track& track) { return fromCp1250(track.Nazev); },
                      .add = [](SubList<Track>& tracks) { return editing::addTrack(tracks); },
                      .show = [this](Track* track) { trackFields_->showTrack(track); },
                      .mayAdd = [this] { return mediumChosen(); },
                      .changed = {},
                      .added = {}}) {
  // These four bindings tie each medium field to its member of Medium. binder_.show later points
  // them at the selected medium or at none.
  binder_.choice(mediumType_, &Medium::Typ);
  binder_.text(mediumLabel_, &Medium::Oznaceni);
  binder_.text(mediumName_, &Medium::Nazev);
  binder_.memo(mediumContent_, &Medium::Obsah);
  connect(trackFields_, &TrackFields::edited, this, [this] { trackCommands_.refreshSelected(); });
  // media_ is still null here, so this fill leaves the selectors empty, clears the fields and
  // detaches the track list.
  fillMedia();
}

// media_ may become null for a record of another kind; every hook then sees zero media. The fill
// reuses the combo's current index, clamped to the new count.
template <class Kind>
void MediaTabsOf<Kind>::showRecord(TNMediaItem& working) {
  media_ = Kind::media(working);
  fillMedia();
}

// A null media_ counts as zero media, so the loops and the selection checks see an empty list.
template <class Kind>
int MediaTabsOf<Kind>::mediumCount() const {
  return media_ != nullptr ? media_->count() : 0;
}

// medium must be a valid position in a non-null media_. The callers only pass indices below
// mediumCount().
template <class Kind>
std::string MediaTabsOf<Kind>::selectorText(int medium) const {
  return editing::mediumSelectorText(medium, (*media_)[medium]);
}

template <class Kind>
editing::AddResult MediaTabsOf<Kind>::addMedium() {
  return editing::addMedium(*media_);
}

// The callers pass only a selected position. A selection exists only when mediumCount() is
// positive, which means media_ is not null.
template <class Kind>
void MediaTabsOf<Kind>::removeMedium(int medium) {
  media_->remove(medium);
}

template <class Kind>
void MediaTabsOf<Kind>::swapMedia(int a, int b) {
  media_->swap(a, b);
}

// -1 clears the bound fields and attaches no track list. Any other position binds the fields to
// that medium and makes the track commands edit its own Stopy list directly.
template <class Kind>
void MediaTabsOf<Kind>::showMedium(int medium) {
  Medium* shown = medium >= 0 ? &(*media_)[medium] : nullptr;
  binder_.show(shown);
  trackCommands_.attach(shown != nullptr ? &shown->Stopy : nullptr);
}

// These explicit instantiations match the extern template declarations. The member definitions in
// this file are therefore compiled here once for each kind.
template class MediaTabsOf<AudioMediaKind>;
template class MediaTabsOf<VideoMediaKind>;

}  // namespace velmora::ui
