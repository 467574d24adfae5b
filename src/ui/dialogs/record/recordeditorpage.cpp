/*
 * Edits one catalogue record of the kind audio, video or book in the catalogue's shared working
 * copy, spread over tabs. The constructor builds every tab once and hands each control to a binder
 * (common_, audio_, video_, book_) with the record member it stands for, so that show and read
 * handle all of them together. Calls go in a fixed order: prepare fills the working copy from the
 * stored record or as a new one and puts only the kind's tabs into the tab widget, showing fills
 * the controls, and store checks the page, reads the controls back and stores the copy. Cover
 * changes are confirmed on a successful store and cancelled by the destructor otherwise.
 */
#include "ui/dialogs/record/recordeditorpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/app/appobjects.h"
#include "core/app/desktop.h"
#include "core/app/messageservice.h"
#include "core/catalogue/enumtexts.h"
#include "core/editing/fieldrules.h"
#include "core/editing/recordstore.h"
#include "core/listview/previewcontent.h"
#include "core/online/httpsend.h"
#include "core/online/recordfill.h"
#include "core/online/service.h"
#include "core/online/weblinks.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/linklabel.h"
#include "ui/common/requestprogress.h"
#include "ui/common/shadowedlabel.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/record/casttab.h"
#include "ui/dialogs/record/chapterstab.h"
#include "ui/dialogs/record/coverstab.h"
#include "ui/dialogs/record/idchecklist.h"
#include "ui/dialogs/record/loanblock.h"
#include "ui/dialogs/record/mediatabs.h"
#include "ui/dialogs/record/moneyfields.h"
#include "ui/dialogs/record/numberfields.h"
#include "ui/dialogs/record/releasedatefields.h"
#include "ui/dialogs/typedaddress.h"
#include "ui/mainwindow/mainwindowicons.h"

namespace velmora::ui {
namespace {

// Maximum lengths: line edits take them as characters, and the memos pass them to Cp1250Guard.
constexpr int kText = 255;
constexpr int kCode = 128;
constexpr int kNote = 2048;
constexpr int kDescription = 32000;
// Three digits let "100" be typed; 101 to 999 can also be typed and are refused by the kRatings
// check when the field is left.
constexpr int kRatingLength = 3;
constexpr editing::NumberRange kRatings{0, 100};
// Range for the book counts the file keeps in two bytes, checked when their fields are left.
constexpr editing::NumberRange kStoredWords{0, editing::kMaxStoredWord};

constexpr std::string_view kNewSubtitle = "Vyplňte údaje pro vytvoření nového záznamu";
constexpr std::string_view kEditSubtitle = "Upravte údaje záznamu, které chcete změnit";
// The same message the typed-address helper uses when the browser cannot be opened.
constexpr std::string_view kNotOpened = kAddressNotOpened;

// What the page says differently for an album, a film and a book.
struct KindTexts {
  std::string_view label;  // label15Typ
  std::string_view author;
  std::string_view search;
  std::string_view searchHint;
  std::string_view seenLabel;
  std::string_view seenCheck;
  std::string_view noAuthor;
  std::string_view newCaption;
  std::string_view editCaption;
};

// kindTexts picks a row by kind - 1, so the rows must stay in the order of the kinds from kAudio
// to kKniha.
constexpr KindTexts kKindTexts[] = {
    {"AUDIO", "Interpret: ", "Vyhledat interpreta...", "Vyhledat interpreta na internetu Googlem",
     "Poslech:", "Mám poslechnuto", "Interpret není vyplněn!", "Přidat nový audio záznam",
     "Upravit Audio záznam"},
    {"VIDEO", "Režie: ", "Vyhledat režiséra...", "Vyhledat režiséra na internetu Googlem",
     "Shlédnutí:", "Mám shlédnuto", "Režisér není vyplněn!", "Přidat nový video záznam",
     "Upravit Video záznam"},
    {"KNIHA", "Autor: ", "Vyhledat autora...", "Vyhledat autora na internetu Googlem", "Přečtení:",
     "Mám přečteno", "Autor není vyplněn!", "Přidat novou knihu", "Upravit záznam Kniha"},
};

// A record of no known kind (possible in a file) edits only its common part.
constexpr KindTexts kNoKindTexts = {"",
                                    kKindTexts[0].author,
                                    kKindTexts[0].search,
                                    kKindTexts[0].searchHint,
                                    kKindTexts[0].seenLabel,
                                    kKindTexts[0].seenCheck,
                                    kKindTexts[0].noAuthor,
                                    "Přidat nový záznam",
                                    "Upravit záznam"};

// Any kind outside kAudio..kKniha, 0 and negative values included, gets kNoKindTexts and so an
// empty kind label.
const KindTexts& kindTexts(std::int32_t kind) {
  return kind >= TNMediaItem::kAudio && kind <= TNMediaItem::kKniha
             ? kKindTexts[static_cast<std::size_t>(kind - 1)]
             : kNoKindTexts;
}

// A tab page whose fields stand in one or more columns of labelled rows.
class TabForm {
 public:
  // The page is made without a parent; RecordEditorPage takes it over through addTab and its
  // constructor. The columns share the width equally.
  explicit TabForm(int columns) : page_(new QWidget) {
    auto* layout = new QHBoxLayout(page_);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(16);
    for (int i = 0; i < columns; ++i) {
      auto* form = new QFormLayout;
      form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      form->setVerticalSpacing(4);
      layout->addLayout(form, 1);
      columns_.push_back(form);
    }
  }

  [[nodiscard]] QWidget* page() const { return page_; }
  // Rows go into this column from now on.
  void column(int index) { current_ = columns_[static_cast<std::size_t>(index)]; }

  template <typename Control>
  Control* add(const char* label, Control* control) {
    // A null label leaves the label cell empty, so a check box stands in line with the fields.
    current_->addRow(label == nullptr ? QString() : QString::fromUtf8(label), control);
    return control;
  }
  void addRow(const char* label, QLayout* row) { current_->addRow(QString::fromUtf8(label), row); }
  void addRow(QWidget* label, QWidget* field) { current_->addRow(label, field); }
  void addWide(QWidget* widget) { current_->addRow(widget); }

  // Text fields get Cp1250Guard, presumably because the record keeps its texts in cp1250; digit
  // fields do not.
  QLineEdit* text(const char* name, int maxLength = kText) {
    auto* edit = new QLineEdit(page_);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    Cp1250Guard::install(edit);
    return edit;
  }
  // No DigitsOnly is installed here; callers install one or pass the edit to a binder's digits.
  QLineEdit* digits(const char* name, int maxLength) {
    auto* edit = new QLineEdit(page_);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
  }
  QPlainTextEdit* memo(const char* name, int maxLength) {
    auto* memo = new QPlainTextEdit(page_);
    memo->setObjectName(QString::fromLatin1(name));
    // Tab then moves to the next control instead of being typed into the memo.
    memo->setTabChangesFocus(true);
    Cp1250Guard::install(memo, maxLength);
    return memo;
  }
  QCheckBox* check(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page_);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  }
  QComboBox* choice(const char* name, FixedEnum list) {
    auto* box = new QComboBox(page_);
    box->setObjectName(QString::fromLatin1(name));
    for (const std::string_view item : enumItems(list)) {
      box->addItem(fromUtf8(item));
    }
    return box;
  }
  QDateEdit* date(const char* name) { return new DatePicker(name, page_); }
  // A web address with the button that opens it.
  QHBoxLayout* address(QLineEdit* edit, const char* buttonName, QPushButton** button) {
    // *button is overwritten by every call, so callers that share one pointer connect it before
    // the next address row.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(edit, 1);
    *button = new QPushButton(QStringLiteral(">>>"), page_);
    (*button)->setObjectName(QString::fromLatin1(buttonName));
    (*button)->setToolTip(QStringLiteral("Otevřít adresu ve webovém prohlížeči"));
    (*button)->setFixedWidth((*button)->fontMetrics().horizontalAdvance(QStringLiteral("  >>>  ")));
    row->addWidget(*button);
    return row;
  }
  // A number field followed by its unit.
  QHBoxLayout* withUnit(QWidget* field, const char* unit = nullptr) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    if (unit != nullptr) {
      row->addWidget(new QLabel(QString::fromUtf8(unit), page_));
    }
    row->addStretch(1);
    return row;
  }

 private:
  QWidget* page_;
  std::vector<QFormLayout*> columns_;
  QFormLayout* current_ = nullptr;
};

// A check list under its heading with the button that edits its lookup list.
QWidget* checkListBox(const char* heading, IdCheckList* list, QPushButton* button) {
  // The list and the button are moved into a new box that has no parent; the caller places the
  // box.
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(QString::fromUtf8(heading), box));
  list->setParent(box);
  layout->addWidget(list, 1);
  button->setParent(box);
  layout->addWidget(button, 0, Qt::AlignRight);
  return box;
}

QPushButton* pushButton(const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Builds every tab of every kind once; prepare later chooses which of them the tab widget holds.
RecordEditorPage::RecordEditorPage(const DialogContext& context)
    : DialogPage(context),
      coverStore_(codec_, context.services.clock),
      coverEdit_(coverStore_,
                 CoverStore::coversFolder(
                     std::filesystem::path(context.services.objects.catalogue.fileName.str()),
                     context.services.objects.program.portableMode,
                     context.services.objects.folders.userDataFolder(
                         context.services.objects.program.portableMode))),
      placeholder_(loadCoverPlaceholder(context.services.objects.folders.programFolder())),
      tabs_(new QTabWidget(this)) {
  tabs_->setObjectName(QStringLiteral("tabs15Zaznam"));
  // Every tab of the kind stays in sight.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);

  buildBasicTab();
  buildAudioDescriptionTab();
  buildDescriptionTab();
  buildFilmTab();
  buildSoundTab();
  buildSubListTabs();
  buildBookTab();
  buildKeywordsTab();
  // Must come after buildBasicTab: ReleaseDateFields is given releaseYear_, which the basic tab
  // creates.
  buildOtherTab();
  // The tabs of the record's kind join the tab widget when the page is prepared.
  for (QWidget* page : pages_) {
    // Parented and hidden, so each page is owned by this widget even while it is not in the tab
    // widget, and the clear in showKindTabs, which removes pages without deleting them, loses
    // none.
    page->setParent(this);
    page->hide();
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(tabs_);

  // Ctrl+Tab turns the tabs from any field: a combo box would otherwise take the key for its
  // own keyboard search.
  const auto turn = [this](int step) {
    const int count = tabs_->count();
    if (count > 0) {
      // Adding count keeps the left side from going negative, where % would give a negative index:
      // with 5 tabs at index 0 and step -1, (0 - 1 + 5) % 5 = 4, the last tab.
      tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
    }
  };
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab)}) {
    // WidgetWithChildrenShortcut makes the key work only while the focus is on this page or inside
    // it.
    connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, [turn] { turn(1); });
  }
  // Ctrl+Shift+Tab can reach Qt as Backtab, so both sequences turn back.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}) {
    connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, [turn] { turn(-1); });
  }
}

RecordEditorPage::~RecordEditorPage() {
  // After a successful store the cover edits have already been confirmed; otherwise they are
  // rolled back against the catalogue's records.
  if (!stored_) {
    coverEdit_.cancelled(context().services.objects.catalogue.records());
  }
}

// Only records the page and its caption; showKindTabs is what puts pages into the tab widget.
void RecordEditorPage::addTab(Tab tab, QWidget* page, const QString& caption) {
  pages_[tab] = page;
  captions_[tab] = caption;
}

void RecordEditorPage::buildBasicTab() {
  TabForm form(2);
  QWidget* page = form.page();
  form.column(0);
  title_ = form.add("Název: ", form.text("edit15Nazev"));
  common_.text(title_, &TNMediaItem::Nazev);
  originalTitle_ = form.add("Originální název: ", form.text("edit15PuvodniNazev"));
  common_.text(originalTitle_, &TNMediaItem::PuvodniNazev);
  // The label's text differs by kind and is set by showKindTexts during prepare.
  authorLabel_ = new QLabel(page);
  authorLabel_->setObjectName(QStringLiteral("label15Autor"));
  author_ = form.text("edit15Autor");
  form.addRow(authorLabel_, author_);
  common_.text(author_, &TNMediaItem::Interpret);
  searchAuthor_ = new LinkLabel(QString(), page);
  searchAuthor_->setObjectName(QStringLiteral("label15VyhledatAutoraGooglem"));
  form.addRow(static_cast<QWidget*>(nullptr), searchAuthor_);
  connect(searchAuthor_, &LinkLabel::clicked, this, &RecordEditorPage::searchPerformer);
  code_ = form.add("Označení:", form.text("edit15Kod", kCode));
  common_.text(code_, &TNMediaItem::Kod);
  common_.flag(form.add("Na seznamu přání:", form.check("check15NaSeznamuPrani", "")),
               &TNMediaItem::NaSeznamuPrani);
  common_.date(form.add("Pořízeno dne:", form.date("date15DatumPorizeni")),
               &TNMediaItem::DatumPorizeni);
  QLineEdit* crowns = nullptr;
  QLineEdit* hundredths = nullptr;
  // moneyRow fills crowns and hundredths; the price is not given to common_, so showWorkingCopy
  // and readControls handle it through price_.
  form.addRow("Pořizovací cena:", moneyRow(page, "edit15PorizovaciCena",
                                           "edit15PorizovaciCenaHalere", &crowns, &hundredths));
  price_ =
      new MoneyFields(crowns, hundredths, "Pořizovací cena", context().services.messages, this);
  // No binder takes the year; ReleaseDateFields, made in buildOtherTab, handles it together with
  // the release date.
  releaseYear_ = form.digits("edit15RokVydani", 4);
  releaseYear_->setFixedWidth(
      releaseYear_->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
  form.addRow("Rok vydání:", form.withUnit(releaseYear_));
  common_.text(form.add("Jazyk:", form.text("edit15Jazyk")), &TNMediaItem::Jazyk);
  common_.text(form.add("Země původu:", form.text("edit15ZemePuvodu")), &TNMediaItem::ZemePuvodu);
  rating_ = form.digits("edit15Hodnoceni", kRatingLength);
  rating_->setFixedWidth(rating_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  form.addRow("Hodnocení:", form.withUnit(rating_, "%"));
  // The rating goes into the working copy on each change DigitsOnly takes, so readControls does
  // not read it.
  ratingDigits_ = DigitsOnly::install(rating_);
  connect(ratingDigits_, &DigitsOnly::numberAccepted, this, [this](std::int64_t value) {
    // The field takes three digits.
    working().Hodnoceni = static_cast<std::int32_t>(value);
  });
  // Installed after DigitsOnly: when 150 is typed and the field left, the check shows the message
  // and writes "0", and DigitsOnly reports that as a change, so Hodnoceni becomes 0.
  LeaveCheck::install(rating_, context().services.messages,
                      LeaveCheck::range("Hodnocení", kRatings), LeaveCheck::whole);
  QPushButton* button = nullptr;
  QLineEdit* homepage = form.text("edit15Homepage");
  form.addRow("Www stránky:", form.address(homepage, "btn15Homepage", &button));
  common_.text(homepage, &TNMediaItem::Homepage);
  // The field is captured, so the address opened is whatever the field holds when the button is
  // clicked.
  connect(button, &QPushButton::clicked, this, [this, homepage] { openTypedAddress(homepage); });
  QLineEdit* fanClub = form.text("edit15FanClubHomepage");
  form.addRow("Www fanklubu:", form.address(fanClub, "btn15FanClubHomepage", &button));
  common_.text(fanClub, &TNMediaItem::FanClubHomepage);
  connect(button, &QPushButton::clicked, this, [this, fanClub] { openTypedAddress(fanClub); });

  form.column(1);
  // Its text is the kind's name, set by showKindTexts.
  kindLabel_ = new ShadowedLabel(QStringLiteral("label15Typ"), page);
  QFont kindFont = kindLabel_->font();
  kindFont.setBold(true);
  kindFont.setPointSizeF(kindFont.pointSizeF() * 1.5);
  kindLabel_->setTextFont(kindFont);
  kindLabel_->setColours(QColor(0x20, 0x40, 0x80), QColor(0xC8, 0xC8, 0xC8));
  form.addWide(kindLabel_);
  QPushButton* fill = pushButton("btn15AutomatickyVyplnit", "Automaticky vyplnit");
  fill->setToolTip(
      QStringLiteral("Vyhledá název a originální název v internetové databázi a umožní "
                     "automatické vyplnění nalezených údajů."));
  form.addWide(fill);
  connect(fill, &QPushButton::clicked, this, &RecordEditorPage::fillAutomatically);
  mainCover_ = new LinkLabel(QString(), page);
  mainCover_->setObjectName(QStringLiteral("img15Obal"));
  mainCover_->setFixedSize(CoverStore::kDisplaySide, CoverStore::kDisplaySide);
  mainCover_->setAlignment(Qt::AlignCenter);
  mainCover_->setToolTip(QStringLiteral("Kliknutím zobrazíte seznam obalů"));
  mainCover_->setCursor(Qt::PointingHandCursor);
  form.addWide(mainCover_);
  // The main cover is a link to the covers tab.
  connect(mainCover_, &LinkLabel::clicked, this, [this] { showTab(TabCovers); });
  categories_ = new IdCheckList("chlist15Kategorie");
  QPushButton* editCategories = pushButton("btn15Kategorie", "Upravit kategorie");
  form.addWide(checkListBox(" Kategorie:", categories_, editCategories));
  connect(editCategories, &QPushButton::clicked, this, [this] { editLookupList("Kategorie"); });
  addTab(TabBasic, page, QStringLiteral("Základní údaje"));
}

void RecordEditorPage::buildAudioDescriptionTab() {
  TabForm form(1);
  QWidget* page = form.page();
  form.column(0);
  QPushButton* button = nullptr;
  audio_.text(form.add("Vydavatel:", form.text("edit15AudioVydavatel")), &TNMediaAudio::Vydavatel);
  QLineEdit* site = form.text("edit15AudioWwwStrankyVydavatele");
  form.addRow("Www stránky:", form.address(site, "btn15AudioWwwStrankyVydavatele", &button));
  audio_.text(site, &TNMediaAudio::WwwStrankyVydavatele);
  connect(button, &QPushButton::clicked, this, [this, site] { openTypedAddress(site); });
  audio_.text(form.add("Kód OSA:", form.text("edit15AudioOSA")), &TNMediaAudio::OSA);
  audio_.flag(form.add(nullptr, form.check("check15AudioOchranaProtiKopirovani",
                                           "Ochrana proti kopírování")),
              &TNMediaAudio::OchranaProtiKopirovani);
  // Albums have their own description memo; description_ on the shared Popis tab serves films and
  // books.
  audioDescription_ = form.add("Popis:", form.memo("memo15AudioPopis", kDescription));
  addTab(TabAudioDescription, page, QStringLiteral("Popis"));
}

void RecordEditorPage::buildDescriptionTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 8, 8, 8);
  description_ = new QPlainTextEdit(page);
  description_->setObjectName(QStringLiteral("memo15Popis"));
  description_->setTabChangesFocus(true);
  Cp1250Guard::install(description_, kDescription);
  layout->addWidget(description_);
  addTab(TabDescription, page, QStringLiteral("Popis"));
}

void RecordEditorPage::buildFilmTab() {
  TabForm form(2);
  QWidget* page = form.page();
  QPushButton* button = nullptr;
  form.column(0);
  video_.text(form.add("Distributor:", form.text("edit15VideoDistributor")),
              &TNMediaVideo::Distributor);
  QLineEdit* distributor = form.text("edit15VideoWwwStrankyDistributora");
  form.addRow("Www distributora:",
              form.address(distributor, "btn15VideoWwwStrankyDistributora", &button));
  video_.text(distributor, &TNMediaVideo::WwwStrankyDistributora);
  connect(button, &QPushButton::clicked, this,
          [this, distributor] { openTypedAddress(distributor); });
  video_.text(form.add("Producent:", form.text("edit15VideoProducent")), &TNMediaVideo::Producent);
  video_.text(form.add("Námět:", form.text("edit15VideoNamet")), &TNMediaVideo::Namet);
  video_.text(form.add("Scénář:", form.text("edit15VideoScenar")), &TNMediaVideo::Scenar);
  video_.text(form.add("Kamera:", form.text("edit15VideoKamera")), &TNMediaVideo::Kamera);
  video_.text(form.add("Hudba:", form.text("edit15VideoHudba")), &TNMediaVideo::Hudba);
  video_.text(form.add("Zvuk:", form.text("edit15VideoZvuk")), &TNMediaVideo::Zvuk);
  form.column(1);
  video_.text(form.add("Kód OSA:", form.text("edit15VideoOSA")), &TNMediaVideo::OSA);
  QLineEdit* imdb = form.text("edit15VideoWwwStrankyIMDB");
  form.addRow("IMDB.com:", form.address(imdb, "btn15VideoWwwStrankyIMDB", &button));
  video_.text(imdb, &TNMediaVideo::WwwStrankyIMDB);
  connect(button, &QPushButton::clicked, this, [this, imdb] { openTypedAddress(imdb); });
  video_.flag(form.add(nullptr, form.check("check15VideoOchranaProtiKopirovani",
                                           "Ochrana proti kopírování")),
              &TNMediaVideo::OchranaProtiKopirovani);
  QLineEdit* length = form.digits("edit15VideoDelka", 5);
  length->setFixedWidth(length->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  form.addRow("Délka (minuty):", form.withUnit(length));
  // The binder handles this length field; no leave check is installed on it here.
  video_.digits(length, &TNMediaVideo::Delka);
  video_.flag(form.add(nullptr, form.check("check15VideoBarevny", "Video je barevné")),
              &TNMediaVideo::Barevny);
  video_.flag(form.add(nullptr, form.check("check15VideoObsahujeMenu", "Obsahuje menu")),
              &TNMediaVideo::ObsahujeMenu);
  video_.choice(
      form.add("Norma obrazu:", form.choice("combo15VideoNormaObrazu", FixedEnum::NormaObrazu)),
      &TNMediaVideo::NormaObrazu);
  video_.choice(
      form.add("Formát obrazu:", form.choice("combo15VideoFormatObrazu", FixedEnum::FormatObrazu)),
      &TNMediaVideo::FormatObrazu);
  video_.choice(form.add("Kvalita obrazu:",
                         form.choice("combo15VideoKvalitaObrazu", FixedEnum::KvalitaObrazu)),
                &TNMediaVideo::KvalitaObrazu);
  addTab(TabFilm, page, QStringLiteral("Film"));
}

void RecordEditorPage::buildSoundTab() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(8, 8, 8, 8);
  struct List {
    IdCheckList** list;
    const char* name;
    const char* heading;
    const char* button;
    const char* caption;
    const char* editor;
  };
  const List lists[] = {
      {&soundTracks_, "chlist15VideoZvuky", "Zvukové stopy:", "btn15VideoUpravitZvuky",
       "Upravit zvukové stopy", "SeznamZvuku"},
      {&subtitles_, "chlist15VideoTitulky", "Titulky:", "btn15VideoUpravitTitulky",
       "Upravit titulky", "SeznamTitulku"},
      {&regions_, "chlist15VideoRegiony", "DVD regiony:", "btn15VideoUpravitRegiony",
       "Upravit regiony", "SeznamRegionu"},
  };
  // Each list is created, placed in its box with its button and connected to the lookup editor
  // page named in its row.
  for (const List& made : lists) {
    *made.list = new IdCheckList(made.name);
    QPushButton* button = pushButton(made.button, made.caption);
    QWidget* box = checkListBox(made.heading, *made.list, button);
    box->setParent(page);
    layout->addWidget(box, 1);
    // Copied so the lambda captures the page name itself rather than a reference to the loop
    // variable.
    const char* editor = made.editor;
    connect(button, &QPushButton::clicked, this, [this, editor] { editLookupList(editor); });
  }
  addTab(TabSound, page, QStringLiteral("Zvuk"));
}

void RecordEditorPage::buildBookTab() {
  TabForm form(2);
  QWidget* page = form.page();
  QPushButton* button = nullptr;
  MessageService& messages = context().services.messages;
  // Captures form and messages by reference and is used only while this method runs.
  const auto count = [&](const char* name, const char* label, const char* messageName,
                         std::int32_t TNMediaKniha::*field) {
    QLineEdit* edit = form.digits(name, 6);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
    form.addRow(label, form.withUnit(edit));
    book_.digits(edit, field);
    // The file keeps these in 2 bytes.
    LeaveCheck::install(edit, messages, LeaveCheck::range(messageName, kStoredWords), {});
  };
  form.column(0);
  book_.choice(form.add("Typ knihy:", form.choice("combo15KnihaTypKnihy", FixedEnum::TypKnihy)),
               &TNMediaKniha::TypKnihy);
  QLineEdit* authorSite = form.text("edit15KnihaWwwStrankyAutora");
  form.addRow("Www stránky:", form.address(authorSite, "btn15KnihaWwwStrankyAutora", &button));
  book_.text(authorSite, &TNMediaKniha::WwwStrankyAutora);
  connect(button, &QPushButton::clicked, this,
          [this, authorSite] { openTypedAddress(authorSite); });
  book_.text(form.add("Národnost:", form.text("edit15KnihaNarodnostAutora")),
             &TNMediaKniha::NarodnostAutora);
  book_.date(form.add("Datum narození:", form.date("date15KnihaDatumNarozeniAutora")),
             &TNMediaKniha::DatumNarozeniAutora);
  book_.text(form.add("Místo narození:", form.text("edit15KnihaMistoNarozeniAutora")),
             &TNMediaKniha::MistoNarozeniAutora);
  book_.text(form.add("Překladatel:", form.text("edit15KnihaPrekladatel")),
             &TNMediaKniha::JmenoPrekladatele);
  book_.text(form.add("Ilistrátor:", form.text("edit15KnihaIlustrator")),
             &TNMediaKniha::JmenoIlustratora);
  book_.text(form.add("Nakladatelství:", form.text("edit15KnihaNakladatelstvi")),
             &TNMediaKniha::Nakladatelstvi);
  QLineEdit* publisherSite = form.text("edit15KnihaWwwStrankyNakladatelstvi");
  form.addRow("Www stránky:",
              form.address(publisherSite, "btn15KnihaWwwStrankyNakladatelstvi", &button));
  book_.text(publisherSite, &TNMediaKniha::WwwStrankyNakladatelstvi);
  connect(button, &QPushButton::clicked, this,
          [this, publisherSite] { openTypedAddress(publisherSite); });
  book_.text(form.add("ISBN:", form.text("edit15KnihaISBN")), &TNMediaKniha::ISBN);
  // CisloVydani, PocetStran and PocetSvazku all go through count, so each gets the two-byte range
  // check.
  count("edit15KnihaCisloVydani", "Číslo vydání:", "Číslo vydání", &TNMediaKniha::CisloVydani);
  book_.date(form.add("Datum vydání originálu:", form.date("date15KnihaDatumVydaniOriginalu")),
             &TNMediaKniha::DatumVydaniOriginalu);

  form.column(1);
  book_.text(form.add("Formát knihy:", form.text("edit15KnihaFormatKnihy")),
             &TNMediaKniha::FormatKnihy);
  count("edit15KnihaPocetStran", "Počet stran:", "Počet stran", &TNMediaKniha::PocetStran);
  book_.choice(form.add("Desky:", form.choice("combo15KnihaDesky", FixedEnum::Desky)),
               &TNMediaKniha::Desky);
  book_.choice(form.add("Vazba:", form.choice("combo15KnihaVazba", FixedEnum::Vazba)),
               &TNMediaKniha::Vazba);
  book_.choice(form.add("Druh papíru:", form.choice("combo15KnihaPapir", FixedEnum::Papir)),
               &TNMediaKniha::Papir);
  book_.flag(form.add(nullptr, form.check("check15KnihaPapirovaObalka", "Papírová obálka")),
             &TNMediaKniha::PapirovaObalka);
  book_.flag(form.add(nullptr, form.check("check15KnihaZalozka", "Záložka")),
             &TNMediaKniha::Zalozka);
  book_.flag(form.add(nullptr, form.check("check15KnihaVicesvazkovaKniha", "Vícesvazková kniha")),
             &TNMediaKniha::ViceSvazkovaKniha);
  count("edit15KnihaPocetSvazku", "Počet svazků:", "Počet svazků", &TNMediaKniha::PocetSvazku);
  book_.choice(form.add("Obrázky:", form.choice("combo15KnihaObrazky", FixedEnum::ObsahujeObrazky)),
               &TNMediaKniha::ObsahujeObrazky);
  book_.flag(form.add(nullptr, form.check("check15KnihaBarevna", "Kniha je barevná")),
             &TNMediaKniha::KnihaJeBarevna);
  book_.choice(form.add("Stav knihy:", form.choice("combo15KnihaStavKnihy", FixedEnum::StavKnihy)),
               &TNMediaKniha::StavKnihy);
  addTab(TabBook, page, QStringLiteral("Kniha"));
}

void RecordEditorPage::buildKeywordsTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 8, 8, 8);
  keywords_ = new IdCheckList("chlist15KlicovaSlova");
  QPushButton* edit = pushButton("btn15UpravitKlicovaSlova", "Upravit klíčová slova");
  QWidget* box = checkListBox("Klíčová slova:", keywords_, edit);
  box->setParent(page);
  layout->addWidget(box);
  connect(edit, &QPushButton::clicked, this, [this] { editLookupList("KlicovaSlova"); });
  addTab(TabKeywords, page, QStringLiteral("Klíčová slova"));
}

void RecordEditorPage::buildOtherTab() {
  TabForm form(2);
  QWidget* page = form.page();
  form.column(0);
  QDateEdit* releasePicker = form.add("Datum vydání:", form.date("date15DatumVydani"));
  releaseDate_ =
      new ReleaseDateFields(releaseYear_, releasePicker, context().services.messages, this);
  common_.text(form.add("Čárový kód EAN:", form.text("edit15EAN", kCode)), &TNMediaItem::EAN);
  common_.choice(form.add("Originál / Kopie:", form.choice("combo15Original", FixedEnum::Original)),
                 &TNMediaItem::Original);
  seenLabel_ = new QLabel(page);
  seenLabel_->setObjectName(QStringLiteral("label15MamShlednuto"));
  seen_ = form.check("check15MamShlednuto", "");
  form.addRow(seenLabel_, seen_);
  common_.flag(seen_, &TNMediaItem::MamShlednuto);
  common_.text(form.add("Umístění:", form.text("edit15Umisteni")), &TNMediaItem::Umisteni);
  QLineEdit* crowns = nullptr;
  QLineEdit* hundredths = nullptr;
  form.addRow("Půjčovné:",
              moneyRow(page, "edit15Pujcovne", "edit15PujcovneHalere", &crowns, &hundredths));
  fee_ = new MoneyFields(crowns, hundredths, "Půjčovné", context().services.messages, this);
  allowSending_ =
      form.add(nullptr, form.check("check15PovolitOdeslaniNaInternet", "Povolit odeslání"));
  common_.flag(allowSending_, &TNMediaItem::PovolitOdeslaniNaInternet);
  common_.memo(form.add("Poznámka:", form.memo("memo15Poznamka", kNote)), &TNMediaItem::Poznamka);

  form.column(1);
  loan_ = new LoanBlock(page);
  form.addWide(loan_);
  connect(loan_->editButton(), &QPushButton::clicked, this, &RecordEditorPage::editLoan);
  addTab(TabOther, page, QStringLiteral("Ostatní"));
}

void RecordEditorPage::buildSubListTabs() {
  const Services& services = context().services;
  MessageService& messages = services.messages;
  // Both media tab sets are built now, whatever the kind; only the pages of the record's kind
  // reach the tab widget.
  audioMedia_ = new AudioMediaTabs(messages);
  videoMedia_ = new VideoMediaTabs(messages);
  const std::pair<MediaTabs*, Tab> media[] = {{audioMedia_, TabAudioMedia},
                                              {videoMedia_, TabVideoMedia}};
  for (const auto& [tabs, mediaTab] : media) {
    tabs->setParent(this);
    addTab(mediaTab, tabs->mediaPage(), QStringLiteral("Média"));
    // mediaTab + 1 is taken to be the matching tracks tab, so in Tab each tracks tab must follow
    // its media tab.
    addTab(static_cast<Tab>(mediaTab + 1), tabs->tracksPage(), QStringLiteral("Stopy"));
    const Tab shown = mediaTab;
    // shown is a copy, so each lambda keeps its own media tab.
    connect(tabs, &MediaTabs::mediaTabRequested, this, [this, shown] { showTab(shown); });
  }
  cast_ = new CastTab(messages, services.objects.common.collation());
  addTab(TabCast, cast_, QStringLiteral("Postavy"));
  chapters_ = new ChaptersTab(messages);
  addTab(TabChapters, chapters_, QStringLiteral("Kapitoly"));
  covers_ = new CoversTab(messages, services.fileDialogs, services.objects.setup, services.desktop,
                          coverEdit_, coverStore_, placeholder_);
  addTab(TabCovers, covers_, QStringLiteral("Obaly"));
  // The cover label on the basic tab follows any change of the main cover on the covers tab.
  connect(covers_, &CoversTab::mainCoverChanged, this, &RecordEditorPage::showMainCover);
}

// The context index counts as a stored record only while the catalogue contains it; otherwise the
// page creates a new record.
bool RecordEditorPage::editsStoredRecord() const {
  return context().services.objects.catalogue.contains(context().index);
}

// The working copy belongs to the catalogue, not to this page, and is shared with the code that
// stores it.
TNMediaItem& RecordEditorPage::working() const {
  return context().services.objects.catalogue.editorCopy;
}

PageTexts RecordEditorPage::texts() const {
  const KindTexts& kind = kindTexts(recordKind());
  if (editsStoredRecord()) {
    const TNMediaItem& record = context().services.objects.catalogue.record(context().index);
    // The title comes from the stored record, so it stays as it was when the page opened even
    // after the title field is edited.
    return {fromUtf8(kind.editCaption), fromCp1250(record.Nazev), fromUtf8(kEditSubtitle)};
  }
  // A new record has no title yet, so the kind's caption stands in both places.
  return {fromUtf8(kind.newCaption), fromUtf8(kind.newCaption), fromUtf8(kNewSubtitle)};
}

// Returns false when the stored record cannot be copied or when a new record has a kind outside
// kAudio..kKniha. A stored record of another kind is still opened and gets only the common tabs.
bool RecordEditorPage::prepare() {
  AppObjects& objects = context().services.objects;
  TNMediaItem& copy = working();
  if (editsStoredRecord()) {
    const TNMediaItem& record = objects.catalogue.record(context().index);
    // The search worker may be marking hits in the record.
    const RecordGuard::ContentLock reading = objects.recordGuard.lockContent();
    if (!copy.copyFrom(record, true)) {
      return false;
    }
    // Cover editing starts from the stored covers; a new record starts from an empty set.
    coverEdit_.begin(record.Obaly);
  } else {
    if (recordKind() < TNMediaItem::kAudio || recordKind() > TNMediaItem::kKniha) {
      return false;
    }
    copy.resetAsNew(context().services.clock.now());
    if (!copy.setKind(recordKind())) {
      return false;
    }
    coverEdit_.begin(TNMediaObaly{});
  }
  // Texts and tabs are set here; the controls are filled only in showing.
  showKindTexts();
  showKindTabs();
  return true;
}

void RecordEditorPage::showKindTexts() {
  const KindTexts& kind = kindTexts(recordKind());
  kindLabel_->setText(fromUtf8(kind.label));
  authorLabel_->setText(fromUtf8(kind.author));
  searchAuthor_->setText(fromUtf8(kind.search));
  searchAuthor_->setToolTip(fromUtf8(kind.searchHint));
  seenLabel_->setText(fromUtf8(kind.seenLabel));
  seen_->setText(fromUtf8(kind.seenCheck));
}

void RecordEditorPage::showing() {
  showTab(TabBasic);
  showWorkingCopy();
  title_->setFocus(Qt::OtherFocusReason);
}

void RecordEditorPage::showWorkingCopy() {
  TNMediaItem& copy = working();
  AppObjects& objects = context().services.objects;
  common_.show(copy);
  price_->show(copy.PorizovaciCena);
  fee_->show(copy.Pujcovne);
  // Shown through DigitsOnly, so the value becomes the accepted one without a numberAccepted
  // signal.
  ratingDigits_->show(QString::number(copy.Hodnoceni), copy.Hodnoceni);
  releaseDate_->show(copy);
  // The line-end flag is kept so that readControls can hand it back to memoForStoring.
  const MemoText popis = memoForEditing(copy.Popis);
  descriptionCrLf_ = popis.crLf;
  description_->setPlainText(popis.text);
  // Both memos get the text; only the one of the kind's tabs is visible.
  audioDescription_->setPlainText(popis.text);

  showLoan();
  categories_->show(objects.catalogue.lookups.kategorie, copy.Kategorie);
  keywords_->show(objects.catalogue.lookups.keyWords, copy.Keywords);
  covers_->showRecord(copy);
  showMainCover();

  // A record of no known kind skips all of these and shows only its common part.
  if (TNMediaAudio* audio = copy.audio()) {
    audio_.show(*audio);
    audioMedia_->showRecord(copy);
  } else if (TNMediaVideo* video = copy.video()) {
    video_.show(*video);
    // Only videos have the sound track, subtitle and region lists.
    fillCheckLists();
    cast_->showRecord(copy);
    videoMedia_->showRecord(copy);
  } else if (TNMediaKniha* book = copy.kniha()) {
    book_.show(*book);
    chapters_->showRecord(copy);
  }
}

void RecordEditorPage::showKindTabs() {
  // The kind of the record does not change while the page is open, so the tab widget holds the
  // kind's tabs only: the others are neither shown nor reachable.
  std::vector<Tab> shown = {TabBasic};
  const TNMediaItem& copy = working();
  if (copy.audio() != nullptr) {
    shown.insert(shown.end(), {TabAudioDescription, TabAudioMedia, TabAudioTracks});
  } else if (copy.video() != nullptr) {
    shown.insert(shown.end(),
                 {TabDescription, TabFilm, TabSound, TabCast, TabVideoMedia, TabVideoTracks});
  } else if (copy.kniha() != nullptr) {
    shown.insert(shown.end(), {TabDescription, TabBook, TabChapters});
  }
  // Covers, keywords and other data follow for every kind, also when the kind is unknown.
  shown.insert(shown.end(), {TabCovers, TabKeywords, TabOther});
  // clear removes the pages without deleting them; they remain children of this page.
  tabs_->clear();
  for (const Tab tab : shown) {
    tabs_->addTab(pages_[tab], captions_[tab]);
  }
}

void RecordEditorPage::showTab(Tab tab) {
  tabs_->setCurrentWidget(pages_[tab]);
}

void RecordEditorPage::fillCheckLists() {
  // For records that are not videos the sound track, subtitle and region lists are left as they
  // are.
  TNMediaVideo* video = working().video();
  if (video == nullptr) {
    return;
  }
  const CatalogueLookups& lookups = context().services.objects.catalogue.lookups;
  soundTracks_->show(lookups.zvuky, video->Zvuky);
  subtitles_->show(lookups.titulky, video->Titulky);
  regions_->show(lookups.regiony, video->Regiony);
}

void RecordEditorPage::showMainCover() {
  // The first cover is the one shown on the basic tab.
  mainCover_->setPixmap(covers_->picture(0));
}

void RecordEditorPage::showLoan() {
  const AppObjects& objects = context().services.objects;
  loan_->show(working(), objects.catalogue, objects.loans);
}

void RecordEditorPage::editLookupList(const char* pageName) {
  // When the lookup editor returns, every check list is shown again, since the lookups may have
  // changed; the ticks come from the working copy.
  context().dialogs.open(pageName, 0, 0);
  const CatalogueLookups& lookups = context().services.objects.catalogue.lookups;
  TNMediaItem& copy = working();
  categories_->show(lookups.kategorie, copy.Kategorie);
  keywords_->show(lookups.keyWords, copy.Keywords);
  fillCheckLists();
}

void RecordEditorPage::editLoan() {
  const std::int32_t loanId = loan_->loanId();
  // Nothing happens unless the record is lent and the loan block has a valid loan id.
  if (working().Pujceno == 0 || loanId < 0) {
    return;
  }
  context().dialogs.open("Pujcka", loanId, -1);
  const TNMediaPujcky& loans = context().services.objects.loans;
  const std::int32_t position = loans.findById(loanId);
  if (position >= 0) {
    // A loan marked returned clears the lent flag, any other sets it; if the loan can no longer be
    // found, the flag is left as it was.
    working().Pujceno = loans.loan(position).Vraceno != 0 ? 0 : 1;
  }
  showLoan();
}

void RecordEditorPage::openTypedAddress(QLineEdit* field) {
  // The callback lets the helper bring the field back, switching to its tab through focusField.
  ui::openTypedAddress(context().services.messages, context().services.desktop, field->text(),
                       [this, field] { focusField(field); });
}

void RecordEditorPage::searchPerformer() {
  // An empty author field gets the kind's own message, and the focus goes to that field.
  if (author_->text().isEmpty()) {
    context().services.messages.error(editing::kErrorTitle, kindTexts(recordKind()).noAuthor);
    focusField(author_);
    return;
  }
  if (!context().services.desktop.openAddress(
          online::webSearchAddress(toCp1250(author_->text()).view()))) {
    context().services.messages.error(editing::kErrorTitle, kNotOpened);
  }
}

void RecordEditorPage::fillAutomatically() {
  AppObjects& objects = context().services.objects;
  TNMediaList& catalogue = objects.catalogue;
  TNGlobal& global = context().global();
  const TNString title = toCp1250(title_->text());
  const TNString originalTitle = toCp1250(originalTitle_->text());
  const TNString performer = toCp1250(author_->text());
  const online::FillQuery query{.kind = recordKind(),
                                .title = title.view(),
                                .originalTitle = originalTitle.view(),
                                .performer = performer.view()};
  const online::ProxySettings proxy = online::proxyFromSettings(objects.setup);
  // proxy is captured by reference; this is valid because send is only called within fillRecord,
  // while proxy is in scope.
  const online::FillSender send = [this, &proxy](const std::string& address,
                                                 online::TNWebData& parsed) {
    std::string answer;
    online::TNWebData found;
    if (!RequestProgress::run(this, QStringLiteral("Hledám záznam v internetové databázi..."),
                              [&](const std::atomic<bool>& stop) {
                                answer = online::httpSend(proxy, address, &found, &stop);
                              })) {
      // Zrušit: as if nothing came, so nothing is shown and nothing changes.
      return std::string();
    }
    parsed = std::move(found);
    return answer;
  };
  // Counted before the search so that lookup entries added by the answer can be noticed: 12
  // categories before and 14 after make the catalogue marked and the lists shown again.
  const std::int32_t categories = catalogue.lookups.kategorie.count();
  const std::int32_t keywords = catalogue.lookups.keyWords.count();
  const online::FillResult result =
      online::fillRecord(query, online::serviceBaseAddress(objects.setup),
                         objects.session.installationId(), send, context().services.messages,
                         catalogue.spareCopy, catalogue.lookups, global.foundRecordSummary);
  // Categories and keywords the answer named are in the lists now, used or not.
  if (catalogue.lookups.kategorie.count() != categories ||
      catalogue.lookups.keyWords.count() != keywords) {
    catalogue.mark(false, true);
    categories_->show(catalogue.lookups.kategorie, working().Kategorie);
    keywords_->show(catalogue.lookups.keyWords, working().Keywords);
  }
  // When nothing was found or the request was cancelled, no dialog is shown.
  if (result == online::FillResult::Nothing) {
    return;
  }
  // Cleared first, so the found record is used only if the dialog sets the flag again.
  global.acceptFoundRecord = false;
  context().dialogs.open("AutomatickyZaznam", 0, 0);
  if (!global.acceptFoundRecord) {
    return;
  }
  // What was typed so far stays where the record found has nothing.
  readControls();
  online::useFoundRecord(catalogue.spareCopy, working());
  // The merged copy is shown again in full, then the page returns to the basic tab and the title.
  showWorkingCopy();
  showTab(TabBasic);
  title_->setFocus(Qt::OtherFocusReason);
}

void RecordEditorPage::focusField(QWidget* field) {
  // The search runs over all pages, so a field is found whatever tab holds it.
  for (QWidget* page : pages_) {
    if (page->isAncestorOf(field)) {
      tabs_->setCurrentWidget(page);
      break;
    }
  }
  field->setFocus(Qt::OtherFocusReason);
}

bool RecordEditorPage::store() {
  // A number field still holding the focus has not been checked yet.
  if (!LeaveCheck::runOnFocused(this)) {
    return false;
  }
  AppObjects& objects = context().services.objects;
  MessageService& messages = context().services.messages;
  // Title and code are checked against the catalogue before anything is changed, so a refusal
  // leaves the working copy as it was.
  switch (editing::checkRecord(objects.catalogue, toCp1250(title_->text()).view(),
                               toCp1250(code_->text()).view(), context().index)) {
    case editing::RecordCheck::NoTitle:
      messages.error(editing::kErrorTitle, editing::kNoTitle);
      focusField(title_);
      return false;
    case editing::RecordCheck::CodeTaken:
      messages.error(editing::kErrorTitle, editing::kCodeTaken);
      focusField(code_);
      return false;
    case editing::RecordCheck::Ok:
      break;
  }
  TNMediaItem& copy = working();
  // The second argument tells stampRecord whether the record is new.
  editing::stampRecord(copy, !editsStoredRecord(), context().services.clock);
  readControls();
  const std::int32_t position =
      editing::storeRecord(objects.catalogue, copy, context().index, objects.recordGuard);
  if (position < 0) {
    messages.error(editing::kErrorTitle, editing::kCannotStore);
    return false;
  }
  // The destructor now leaves the cover edits alone; confirmed applies them to the catalogue's
  // records.
  stored_ = true;
  coverEdit_.confirmed(objects.catalogue.records());
  context().global().recordSaved = true;
  return true;
}

// Copies the controls into the working copy; the rating is not read here because DigitsOnly writes
// it on every accepted change.
void RecordEditorPage::readControls() {
  TNMediaItem& copy = working();
  common_.read(copy);
  copy.PorizovaciCena = price_->amount();
  copy.Pujcovne = fee_->amount();
  releaseDate_->read(copy);
  // Written first from the shared memo; for an album it is overwritten below.
  copy.Popis = memoForStoring(description_->toPlainText(), descriptionCrLf_);
  if (copy.PovolitOdeslaniNaInternet != 0) {
    // Allowing sending sets Odeslano; nothing here ever clears it.
    copy.Odeslano = 1;
  }
  if (TNMediaAudio* audio = copy.audio()) {
    audio_.read(*audio);
    // For an album the description is the one on its own tab.
    copy.Popis = memoForStoring(audioDescription_->toPlainText(), descriptionCrLf_);
  } else if (TNMediaVideo* video = copy.video()) {
    video_.read(*video);
  } else if (TNMediaKniha* book = copy.kniha()) {
    book_.read(*book);
  }
}

}  // namespace velmora::ui
