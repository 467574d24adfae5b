#pragma once

#include <QPixmap>
#include <array>
#include <memory>

#include "core/catalogue/coverstore.h"
#include "core/catalogue/mediaitem.h"
#include "core/editing/coveredit.h"
#include "platform/qtimagecodec.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/dialogs/record/fieldbindings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace velmora::ui {

class CastTab;
class ChaptersTab;
class CoversTab;
class DigitsOnly;
class IdCheckList;
class LinkLabel;
class LoanBlock;
class MediaTabs;
class MoneyFields;
class ReleaseDateFields;
class ShadowedLabel;

// Page "ZaznamAudioVideoKniha": adds a record of one of the three kinds, or edits one, on the
// catalogue's working copy. The sub-list tabs and the check lists change the working copy at
// once; the plain fields are read back on confirm, checked, and the working copy is stored into
// the catalogue as a whole. Cancelling leaves the catalogue and the covers folder as they were.
class RecordEditorPage final : public DialogPage {
  Q_OBJECT

 public:
  // The tabs in the order they stand; each kind shows some of them.
  enum Tab : int {
    TabBasic,
    TabAudioDescription,
    TabDescription,
    TabFilm,
    TabSound,
    TabCast,
    TabAudioMedia,
    TabAudioTracks,
    TabVideoMedia,
    TabVideoTracks,
    TabBook,
    TabChapters,
    TabCovers,
    TabKeywords,
    TabOther,
    TabCount
  };

  explicit RecordEditorPage(const DialogContext& context);
  ~RecordEditorPage() override;

  [[nodiscard]] PageTexts texts() const override;
  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

  // Shows the working copy in every control (on showing, and again after an automatic fill).
  void showWorkingCopy();

  [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
  [[nodiscard]] QWidget* tabPage(Tab tab) const { return pages_[tab]; }
  void showTab(Tab tab);

 private:
  // The record kind of the page: the dialog's kind.
  [[nodiscard]] std::int32_t recordKind() const { return context().kind; }
  [[nodiscard]] bool editsStoredRecord() const;
  [[nodiscard]] TNMediaItem& working() const;

  void buildBasicTab();
  void buildAudioDescriptionTab();
  void buildDescriptionTab();
  void buildFilmTab();
  void buildSoundTab();
  void buildBookTab();
  void buildKeywordsTab();
  void buildOtherTab();
  void buildSubListTabs();
  void addTab(Tab tab, QWidget* page, const QString& caption);

  void showKindTexts();
  void showKindTabs();
  void showMainCover();
  void showLoan();
  void fillCheckLists();
  // A lookup list's editor as a nested dialog, then the check lists filled again.
  void editLookupList(const char* pageName);
  void editLoan();
  void openTypedAddress(QLineEdit* field);
  void searchPerformer();
  // "Automaticky vyplnit": the title looked up in the internet database of titles; on "Použít"
  // the values found go into the working copy.
  void fillAutomatically();
  void focusField(QWidget* field);
  void readControls();

  platform::QtImageCodec codec_;
  CoverStore coverStore_;
  editing::CoverEdit coverEdit_;
  QPixmap placeholder_;
  bool stored_ = false;

  QTabWidget* tabs_ = nullptr;
  std::array<QWidget*, TabCount> pages_{};
  std::array<QString, TabCount> captions_;
  ShadowedLabel* kindLabel_ = nullptr;

  FieldBindings<TNMediaItem> common_;
  FieldBindings<TNMediaAudio> audio_;
  FieldBindings<TNMediaVideo> video_;
  FieldBindings<TNMediaKniha> book_;

  // Základní údaje
  QLineEdit* title_ = nullptr;
  QLineEdit* originalTitle_ = nullptr;
  QLabel* authorLabel_ = nullptr;
  QLineEdit* author_ = nullptr;
  LinkLabel* searchAuthor_ = nullptr;
  QLineEdit* code_ = nullptr;
  MoneyFields* price_ = nullptr;
  QLineEdit* releaseYear_ = nullptr;
  ReleaseDateFields* releaseDate_ = nullptr;
  QLineEdit* rating_ = nullptr;
  DigitsOnly* ratingDigits_ = nullptr;
  LinkLabel* mainCover_ = nullptr;
  IdCheckList* categories_ = nullptr;
  // Popis
  QPlainTextEdit* description_ = nullptr;
  QPlainTextEdit* audioDescription_ = nullptr;
  bool descriptionCrLf_ = true;
  // Zvuk
  IdCheckList* soundTracks_ = nullptr;
  IdCheckList* subtitles_ = nullptr;
  IdCheckList* regions_ = nullptr;
  // Klíčová slova
  IdCheckList* keywords_ = nullptr;
  // Ostatní
  QLabel* seenLabel_ = nullptr;
  QCheckBox* seen_ = nullptr;
  QCheckBox* allowSending_ = nullptr;
  MoneyFields* fee_ = nullptr;
  LoanBlock* loan_ = nullptr;

  MediaTabs* audioMedia_ = nullptr;
  MediaTabs* videoMedia_ = nullptr;
  CastTab* cast_ = nullptr;
  ChaptersTab* chapters_ = nullptr;
  CoversTab* covers_ = nullptr;
};

}  // namespace velmora::ui
