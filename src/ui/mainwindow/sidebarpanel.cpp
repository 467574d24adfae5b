/*
 * Builds the side bar's widgets and turns clicks, combo changes and typing into signals; it
 * changes no catalogue state itself. The constructor stacks four parts from top to bottom
 * (heading, navigation buttons, filter boxes, search box) with a stretch below them, and wires
 * each control to a signal or to phraseChanged. phraseChanged keeps the Najít button and its
 * tooltip in step with the phrase's length, measured after conversion to CP1250. resetFilters and
 * resetControls put the boxes back without emitting the filter signals.
 */
#include "ui/mainwindow/sidebarpanel.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogue/mediaitem.h"
#include "core/listview/searchrequest.h"
#include "core/listview/tabs.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/shadowedlabel.h"
#include "ui/common/text.h"
#include "ui/mainwindow/mainwindowicons.h"

namespace velmora::ui {
namespace {

// Edit and combo boxes keep this margin on both sides of their panel.
constexpr int kMargin = 6;
// Spacing between the buttons of a row, and between the stacked controls of a panel.
constexpr int kButtonGap = 4;

// Creates a named panel with its vertical layout. The layout comes back through the reference so
// the caller can fill it, while the returned widget is what goes into the side bar.
QWidget* panel(const char* name, QWidget* parent, QVBoxLayout*& layout) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  layout = new QVBoxLayout(widget);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kButtonGap);
  return widget;
}

// The buttons sit at the panel's right edge.
void addButtons(QVBoxLayout* layout, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(kButtonGap);
  // The stretch in front takes up the free width and pushes the buttons to the right.
  row->addStretch(1);
  for (QPushButton* button : buttons) {
    row->addWidget(button);
  }
  layout->addLayout(row);
}

// Fills a named combo box from a fixed array of UTF-8 texts, in order, so an item's index is its
// position in the array. The filter and field choices report these indexes.
template <std::size_t N>
QComboBox* combo(const char* name, const std::array<std::string_view, N>& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const std::string_view item : items) {
    box->addItem(fromUtf8(item));
  }
  return box;
}

// A navigation button as wide as the side bar, however narrow that is; its picture and the
// start of its text stay in view when the bar is narrower than the text.
QToolButton* navigationButton(const char* name, const QString& caption, const QPixmap& icon,
                              QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setToolTip(caption);
  button->setIcon(icon);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Ignored lets the layout set a width below the button's size hint, which keeps the button no
  // wider than the bar.
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return button;
}

}  // namespace

SidebarPanel::SidebarPanel(const QString& heading, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pSidebar"));
  setMinimumWidth(kMinimumWidth);

  auto* title = new ShadowedLabel(QStringLiteral("label2Menu"), this);
  title->setText(heading);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setTextFont(titleFont);
  title->setColours(QColor(0x20, 0x40, 0x80), QColor(0xC8, 0xC8, 0xC8));
  title->setContentsMargins(kMargin, kMargin, kMargin, 0);

  QVBoxLayout* navigationLayout = nullptr;
  QWidget* navigation = panel("pNavigace", this, navigationLayout);
  // The two arrays are read by the same index, so the name, kind and caption of each add button
  // must stay in the same order.
  const std::pair<const char*, int> additions[] = {{"btn2PridatAudio", TNMediaItem::kAudio},
                                                   {"btn2PridatVideo", TNMediaItem::kVideo},
                                                   {"btn2PridatKnihu", TNMediaItem::kKniha}};
  const QString captions[] = {QStringLiteral("Přidat nové Audio"),
                              QStringLiteral("Přidat nové Video"),
                              QStringLiteral("Přidat novou Knihu")};
  for (std::size_t i = 0; i < std::size(additions); ++i) {
    const std::int32_t kind = additions[i].second;
    QToolButton* add =
        navigationButton(additions[i].first, captions[i], kindIcon(kind), navigation);
    navigationLayout->addWidget(add);
    // kind is captured by value for each button, so each button reports its own kind.
    connect(add, &QToolButton::clicked, this, [this, kind] { emit newRecordRequested(kind); });
  }
  edit_ = navigationButton("btn2UpravitZaznam", QStringLiteral("Upravit záznam / Detail"),
                           commandIcon(CommandIcon::EditRecord), navigation);
  lend_ = navigationButton("btn2PujcitVratit", QStringLiteral("Půjčit / Vrátit"),
                           commandIcon(CommandIcon::LendRecord), navigation);
  // Disabled, their text is light grey; enabled, black.
  for (QToolButton* needsRecord : {edit_, lend_}) {
    // Only the text colour of each state is set here; the enabled state is switched from outside
    // through editButton and lendButton.
    QPalette text = needsRecord->palette();
    text.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    text.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    text.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xC0, 0xC0, 0xC0));
    needsRecord->setPalette(text);
  }
  QToolButton* loans = navigationButton("btn2PrehledPujcek", QStringLiteral("Přehled půjček"),
                                        commandIcon(CommandIcon::Loans), navigation);
  navigationLayout->addWidget(edit_);
  navigationLayout->addWidget(lend_);
  navigationLayout->addWidget(loans);
  connect(edit_, &QToolButton::clicked, this, &SidebarPanel::editRecordRequested);
  connect(lend_, &QToolButton::clicked, this, &SidebarPanel::lendRequested);
  connect(loans, &QToolButton::clicked, this, &SidebarPanel::loansOverviewRequested);
  QToolButton* addressBook =
      navigationButton("btnAdresarKontaktu", QStringLiteral("Adresář kontaktů"),
                       commandIcon(CommandIcon::AddressBook), navigation);
  navigationLayout->addWidget(addressBook);
  connect(addressBook, &QToolButton::clicked, this, &SidebarPanel::addressBookRequested);

  QVBoxLayout* filterLayout = nullptr;
  QWidget* filter = panel("pFiltr", this, filterLayout);
  kindFilter_ = combo("comboFiltr", listview::kKindFilterItems, filter);
  lentFilter_ = combo("comboFiltrPujcene", listview::kLentFilterItems, filter);
  auto* clear = new QPushButton(fromUtf8(listview::kClearFilterCaption), filter);
  clear->setObjectName(QStringLiteral("btnZrusitFiltr"));
  filterLayout->addWidget(kindFilter_);
  filterLayout->addWidget(lentFilter_);
  addButtons(filterLayout, {clear});

  QVBoxLayout* searchLayout = nullptr;
  QWidget* searchPanel = panel("pHledani", this, searchLayout);
  search_ = new QLineEdit(searchPanel);
  search_->setObjectName(QStringLiteral("editHledat"));
  // QLineEdit counts this limit in characters.
  search_->setMaxLength(static_cast<int>(SearchRequest::kMaxPhraseLength));
  Cp1250Guard::install(search_);
  searchFields_ = combo("comboKdeHledat", SearchRequest::kFieldChoices, searchPanel);
  find_ = new QPushButton(QStringLiteral("Najít"), searchPanel);
  find_->setObjectName(QStringLiteral("btnNajit"));
  searchLayout->addWidget(search_);
  searchLayout->addWidget(searchFields_);
  addButtons(searchLayout, {find_});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(title);
  layout->addWidget(navigation);
  layout->addWidget(filter);
  layout->addWidget(searchPanel);
  layout->addStretch(1);

  // Connected only after the boxes were filled. Adding the first item moves the current index from
  // -1 to 0, so connecting earlier would emit during construction.
  connect(kindFilter_, &QComboBox::currentIndexChanged, this, &SidebarPanel::kindFilterChosen);
  connect(lentFilter_, &QComboBox::currentIndexChanged, this, &SidebarPanel::lentFilterChosen);
  // resetFilters blocks the boxes' own signals, so a clear yields one filtersCleared instead of
  // two index changes.
  connect(clear, &QPushButton::clicked, this, [this] {
    resetFilters();
    emit filtersCleared();
  });
  connect(search_, &QLineEdit::textChanged, this, &SidebarPanel::phraseChanged);
  // Enter acts as Najít even while the button is disabled, so a short phrase gets its message.
  connect(search_, &QLineEdit::returnPressed, this, &SidebarPanel::findRequested);
  connect(find_, &QPushButton::clicked, this, &SidebarPanel::findRequested);
  // Sets the button's state for the empty box, since no textChanged has arrived yet.
  phraseChanged();
}

void SidebarPanel::resetControls() {
  resetFilters();
  search_->clear();
  // No signal is connected to the field box, so it needs no blocker.
  searchFields_->setCurrentIndex(0);
  // Called directly, so the Najít button matches the emptied box whether or not clear() emitted
  // textChanged.
  phraseChanged();
}

void SidebarPanel::resetFilters() {
  // The blockers live until the function ends, so neither index change reaches kindFilterChosen or
  // lentFilterChosen.
  const QSignalBlocker quietKinds(kindFilter_);
  const QSignalBlocker quietLent(lentFilter_);
  kindFilter_->setCurrentIndex(0);
  lentFilter_->setCurrentIndex(0);
}

QString SidebarPanel::phrase() const {
  return search_->text();
}

int SidebarPanel::fieldChoice() const {
  // currentIndex is -1 when no item is current; that case falls back to the first choice.
  return std::max(0, searchFields_->currentIndex());
}

void SidebarPanel::phraseChanged() {
  // The length check runs on the phrase converted to CP1250, so the threshold counts those bytes
  // rather than the QString's characters.
  const bool longEnough = SearchRequest::phraseLongEnough(toCp1250(search_->text()).view());
  find_->setEnabled(longEnough);
  find_->setToolTip(
      fromUtf8(longEnough ? SearchRequest::kReadyHint : SearchRequest::kTooShortHint));
}

}  // namespace velmora::ui
