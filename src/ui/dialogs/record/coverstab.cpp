/*
 * Edits a record's covers: the list of names, the selected cover's name and note, and its picture.
 * ListCommands drives the list and the add, remove and move buttons, and calls showCover on each
 * selection. showCover binds the fields through binder_ and puts the thumbnail in the picture box.
 * Thumbnails are decoded through CoverStore once and kept in pictures_ by their bytes until the
 * next record. mainCoverChanged is emitted whenever the first cover may look different: a new
 * record, a change of list from position 0, a new picture or a name edit on row 0.
 */
#include "ui/dialogs/record/coverstab.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "core/app/desktop.h"
#include "core/app/filedialogs.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/catalogue/coverstore.h"
#include "core/editing/coveredit.h"
#include "platform/qtimagecodec.h"
#include "protocol/cp1250.h"
#include "ui/common/text.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {
namespace {

using namespace sublist;

// Least height of a row in the cover list, used by RowHeight.
constexpr int kRowHeight = 19;

// Rows of the cover list are 19 pixels high, or what the desktop's font needs.
class RowHeight final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Keeps the style's width and height, raising the height to at least kRowHeight.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override {
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    return {size.width(), std::max(size.height(), kRowHeight)};
  }
};

// The cover's picture: a click, or Space while it has the focus, opens it.
class PictureBox final : public QLabel {
 public:
  // Takes focus by Tab and by click. The minimum side leaves room for the display-sized thumbnail,
  // the frame on both sides and 4 pixels: a frame 1 pixel wide gives kDisplaySide + 6.
  explicit PictureBox(std::function<void()> open) : open_(std::move(open)) {
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    const int side = CoverStore::kDisplaySide + 2 * frameWidth() + 4;
    setMinimumSize(side, side);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Opens only when the left button is released inside the box, so a press dragged out of it
    // opens nothing; QLabel still gets the event.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      open_();
    }
    QLabel::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Space with no modifier opens and is consumed; every other key goes on to QLabel.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
      open_();
      return;
    }
    QLabel::keyPressEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    // Draws the style's focus frame 1 pixel inside the contents, over the picture, only while the
    // box has the focus.
    if (hasFocus()) {
      QStylePainter painter(this);
      QStyleOptionFocusRect option;
      option.initFrom(this);
      option.rect = contentsRect().adjusted(1, 1, -1, -1);
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
  }

 private:
  // What a click or Space runs; the tab passes openPicture.
  std::function<void()> open_;
};

}  // namespace

// binder_ is declared before commands_, so it exists when commands_ first shows a cover.
CoversTab::CoversTab(MessageService& messages, FileDialogs& fileDialogs, TNSetup& setup,
                     Desktop& desktop, editing::CoverEdit& coverEdit, const CoverStore& covers,
                     QPixmap placeholder, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      fileDialogs_(fileDialogs),
      setup_(setup),
      desktop_(desktop),
      coverEdit_(coverEdit),
      covers_(covers),
      placeholder_(std::move(placeholder)),
      list_(new QListWidget),
      name_(textField("edit15ObalNazev")),
      note_(memoField("memo15ObalPoznamka", kNoteLength)),
      preview_(new PictureBox([this] { openPicture(); })),
      add_(button("btn15ObalPridat", "Přidat nový obal")),
      insert_(button("btn15ObalVlozitObrazek", "Vložit obrázek z disku")),
      remove_(button("btn15ObalSmazat", "Vymazat obal")),
      up_(button("btn15ObalNahoru", "Nahoru", "Posunout obal v seznamu o řádek výš")),
      down_(button("btn15ObalDolu", "Dolů", "Posunout obal v seznamu o řádek níž")),
      binder_([this] {
        // A name edit changes the row's text; on row 0 it is the main cover's name too.
        commands_.refreshSelected();
        if (commands_.selected() == 0) {
          emit mainCoverChanged();
        }
      }),
      commands_(messages, editing::SubListKind::Covers, {list_, add_, remove_, up_, down_},
                {.text = [](const TNMediaObal& cover) { return fromCp1250(cover.Nazev); },
                 .add = [](TNMediaObaly& list) { return editing::addCover(list); },
                 .show = [this](TNMediaObal* cover) { showCover(cover); },
                 .mayAdd = {},
                 .changed = [this](int first) { covered(first); },
                 .added =
                     [this](int /*position*/) {
                       // A new cover's name gets the focus with all its text selected, so typing
                       // replaces it.
                       name_->setFocus(Qt::OtherFocusReason);
                       name_->selectAll();
                     }}) {
  list_->setObjectName(QStringLiteral("list15Obaly"));
  // Single selection, so commands_.selected() names at most one cover; uniform sizes go with the
  // fixed row height.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new RowHeight(list_));
  preview_->setObjectName(QStringLiteral("img15ObalNahled"));
  preview_->setToolTip(
      QStringLiteral("Kliknutím otevřete obal ve výchozí aplikaci pro JPEG obrázky..."));

  binder_.text(name_, &TNMediaObal::Nazev);
  binder_.memo(note_, &TNMediaObal::Poznamka);

  QGridLayout* buttons = itemButtons(add_, remove_, up_, down_);

  // The left column stacks the caption, the list with all spare height and the buttons. The right
  // column stacks the fields, with the note taking spare height, and under them the picture with
  // the insert button beside it.
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(caption(" Seznam vložených obalů:", list_));
  listColumn->addWidget(list_, 1);
  listColumn->addLayout(buttons);

  auto* picture = new QHBoxLayout;
  picture->addWidget(preview_);
  auto* pictureCommands = new QVBoxLayout;
  pictureCommands->addWidget(insert_);
  pictureCommands->addStretch(1);
  picture->addLayout(pictureCommands, 1);

  auto* fields = new QVBoxLayout;
  fields->addWidget(caption("Název obalu:", name_));
  fields->addWidget(name_);
  fields->addWidget(caption("Poznámka k obalu:", note_));
  fields->addWidget(note_, 1);
  fields->addLayout(picture);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listColumn, 1);
  layout->addLayout(fields, 1);
  setReadingOrder({list_, add_, remove_, up_, down_, name_, note_, insert_, preview_});

  // Only insert_ needs its own connection; the other buttons were handed to commands_.
  connect(insert_, &QPushButton::clicked, this, &CoversTab::insertPicture);
  // Until showRecord gives a list, the tab works on none.
  commands_.attach(nullptr);
}

void CoversTab::showRecord(TNMediaItem& working) {
  // The cache holds only the thumbnails of the record shown, so it is emptied before the new
  // covers are attached and shown.
  pictures_.clear();
  commands_.attach(&working.Obaly);
  emit mainCoverChanged();
}

QPixmap CoversTab::picture(int position) {
  const TNMediaObaly* covers = commands_.list();
  // No list, a position outside it, or a cover with no file name gives the placeholder without
  // decoding.
  if (covers == nullptr || !covers->contains(position) || (*covers)[position].Soubor.empty()) {
    return placeholder_;
  }
  const TNMediaObal& cover = (*covers)[position];
  // The std::less<> comparator lets the lookup use the thumbnail bytes' view without making a
  // string.
  auto found = pictures_.find(cover.Nahled.view());
  if (found == pictures_.end()) {
    QPixmap decoded;
    // A failed decode leaves a null pixmap, and that null pixmap is stored too, so a damaged
    // thumbnail is not decoded again.
    if (const auto image = covers_.decodeForDisplay(cover, CoverStore::kDisplaySide)) {
      decoded = QPixmap::fromImage(platform::QtImageCodec::toQImage(*image));
    }
    found = pictures_.emplace(std::string(cover.Nahled.view()), std::move(decoded)).first;
  }
  // A damaged thumbnail shows the placeholder too.
  return found->second.isNull() ? placeholder_ : found->second;
}

void CoversTab::showCover(TNMediaObal* cover) {
  binder_.show(cover);
  // With no cover, the fields are cleared and disabled and no picture can be inserted. The preview
  // then asks for a negative position, which picture turns into the placeholder.
  insert_->setEnabled(cover != nullptr);
  preview_->setPixmap(picture(commands_.selected()));
}

void CoversTab::covered(int firstChanged) {
  // A change from position 0 on reaches the first cover: moving row 1 up reports 0, and so does
  // removing row 0.
  if (firstChanged == 0) {
    emit mainCoverChanged();
  }
}

void CoversTab::insertPicture() {
  const int row = commands_.selected();
  // A negative row means no cover is selected.
  if (row < 0) {
    return;
  }
  FileDialogRequest request;
  request.mode = FileDialogMode::Open;
  request.title = editing::kPictureDialogTitle;
  request.filter = editing::kPictureFilter;
  request.defaultExtension = editing::kPictureExtension;
  request.initialFolder = setup_.getText(keys::ObalyOpenDir).str();
  const auto choice = fileDialogs_.ask(request);
  // A cancelled dialog or an empty path changes nothing.
  if (!choice || choice->path.empty()) {
    return;
  }
  const std::filesystem::path source(choice->path);
  // The chosen folder is remembered before the picture is added, so the next dialog opens there
  // even if adding fails.
  setup_.setText(keys::ObalyOpenDir, source.parent_path().string(), TNSetup::Text);

  // A selected row implies an attached list, so the list is not null here.
  TNMediaObal& cover = (*commands_.list())[row];
  // The old thumbnail bytes are copied before addPicture changes the cover, to drop their cache
  // entry afterwards.
  const std::string previous(cover.Nahled.view());
  CoverStore::Result result = CoverStore::Result::Ok;
  {
    // The wait cursor lasts only as long as addPicture.
    const WaitCursor busy;
    result = coverEdit_.addPicture(cover, source);
  }
  // On failure the message names the result, the source file and the covers folder, and the
  // cover's display is left as it was.
  if (result != CoverStore::Result::Ok) {
    messages_.error(editing::kErrorTitle,
                    editing::pictureFailureMessage(result, source, coverEdit_.folder()));
    return;
  }
  // The stale thumbnail is dropped, and showCover decodes the new one into the cache.
  pictures_.erase(previous);
  showCover(&cover);
  if (row == 0) {
    emit mainCoverChanged();
  }
}

void CoversTab::openPicture() {
  const int row = commands_.selected();
  if (row < 0) {
    return;
  }
  const TNMediaObal& cover = (*commands_.list())[row];
  // A cover without a file has nothing to open.
  if (cover.Soubor.empty()) {
    return;
  }
  const auto file = CoverStore::coverFile(coverEdit_.folder(), cover.Soubor);
  std::error_code error;
  // The error_code form makes a filesystem error read as a missing file instead of throwing. The
  // message gives the stored name converted from CP1250 to UTF-8.
  if (!file || !std::filesystem::is_regular_file(*file, error)) {
    messages_.error(editing::kErrorTitle, CoverStore::message(CoverStore::Result::FileMissing,
                                                              cp1250::toUtf8(cover.Soubor.view())));
    return;
  }
  (void)desktop_.openFile(*file);
}

}  // namespace velmora::ui
