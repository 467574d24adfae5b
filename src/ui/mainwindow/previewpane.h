#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>

#include "core/catalogue/coverstore.h"
#include "core/listview/previewcontent.h"
#include "platform/qtimagecodec.h"
#include "ui/common/services.h"

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora::ui {

class LinkLabel;
class ShadowedLabel;

// The preview pane under the catalogue list (p2Detail): the details of the current record, or
// its empty state. It sits at the bottom of the catalogue page's vertical splitter; its own
// action (mnuZobrNahled, for the View menu) switches it on and off through ZobrazitNahled, and
// it comes back at the height it had.
class PreviewPane final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureSide = 135;

  explicit PreviewPane(Services services, QWidget* parent = nullptr);
  ~PreviewPane() override;

  // "Náhled záznamu": checkable, follows ZobrazitNahled.
  [[nodiscard]] QAction* toggleAction() const { return toggle_; }

  // After start-up: shows or hides the pane by ZobrazitNahled at the height of VyskaNahledu.
  void applySettings();

  // The heights the pane may take (see previewHeightRange); the list side sets it whenever its
  // area changes. The pane shrinks into a smaller range at once.
  void setHeightRange(PreviewHeightRange range);
  [[nodiscard]] PreviewHeightRange heightRange() const { return range_; }
  // What the settings save writes to VyskaNahledu: the pane's height, or while it is hidden the
  // height it will come back at.
  [[nodiscard]] int heightToStore() const;

  // The lend button's caption, which the menu items mnuDBPujcitVratit and pmnuDBPujcitVratit
  // repeat.
  [[nodiscard]] QString lendCaption() const;
  // The catalogue position shown, or -1.
  [[nodiscard]] int position() const { return position_; }

 public slots:
  // The record at that catalogue position; -1 or a position outside the catalogue gives the
  // empty preview. Connect the list's currentRecordChanged here.
  void showRecord(int position);
  // The same record again, after it changed.
  void refresh();
  // Switches the pane on or off, storing ZobrazitNahled.
  void setPreviewShown(bool shown);

 signals:
  // The lend button was pressed; lending belongs to the loans dialog.
  void lendRequested();
  void lendCaptionChanged(const QString& caption);

 private:
  void buildContent();
  void fill(const TNMediaItem* record);
  void showCover(const TNMediaItem* record);
  void applyVisibility(bool shown);
  void applyHeight(int height);
  void openTypedLink(const std::string& typed);
  void openFilmSite();

  Services services_;
  platform::QtImageCodec codec_;
  CoverStore covers_;
  QPixmap placeholder_;
  QAction* toggle_;
  PreviewHeightRange range_;
  int storedHeight_ = PreviewHeightRange::kDefault;
  int position_ = -1;
  bool shown_ = true;
  // What the links open, as the record holds them.
  std::string homepage_;
  std::string fanClub_;
  std::string titleBytes_;

  QScrollArea* scroll_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* kindIcon_ = nullptr;
  QLabel* kindText_ = nullptr;
  QLabel* ratingCaption_ = nullptr;
  ShadowedLabel* rating_ = nullptr;
  ShadowedLabel* title_ = nullptr;
  ShadowedLabel* performer_ = nullptr;
  QLabel* originalTitle_ = nullptr;
  QLabel* year_ = nullptr;
  QLabel* language_ = nullptr;
  QLabel* country_ = nullptr;
  LinkLabel* homepageLink_ = nullptr;
  LinkLabel* fanClubLink_ = nullptr;
  QLabel* description_ = nullptr;
  LinkLabel* filmLink_ = nullptr;
  QPushButton* lend_ = nullptr;
};

}  // namespace velmora::ui
