/*
 * Edits the cast of a film record. A DrawnList paints each member on two lines under a two-column
 * header, an ItemBinder ties the four fields to the selected member, and ListCommands handles
 * adding, removing, moving and selecting on the attached list. showRecord attaches the film's
 * cast, or nothing; ListCommands then calls showMember for each selected member, which fills the
 * fields and enables sorting when allowed. The binder's callback asks commands_ to refresh the
 * selected row, and both sort buttons reorder the list through commands_.
 */
#include "ui/dialogs/record/casttab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/collation.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

using namespace sublist;

// Tall enough for two lines of text; paintRow splits each row's height in half.
constexpr int kRowHeight = 38;
constexpr int kColumnWidth = 140;
constexpr int kTextPadding = 4;

// The row text ListCommands uses for a member: the actor and the character joined by a dash.
QString rowText(const TNMediaVideoPostava& member) {
  return fromCp1250(member.Herec) + QStringLiteral(" – ") + fromCp1250(member.Postava);
}

}  // namespace

// commands_ is built from list_ and the buttons, which are declared, and therefore initialized,
// before it; binder_'s callback reaches commands_ only when it runs, not during construction.
CastTab::CastTab(MessageService& messages, const Collation& order, QWidget* parent)
    : QWidget(parent),
      order_(order),
      header_(DrawnList::header({QStringLiteral("Herec"), QStringLiteral("Postava")},
                                {kColumnWidth, kColumnWidth})),
      list_(
          new DrawnList(kRowHeight, 2, true, [this](const DrawnList::Row& row) { paintRow(row); })),
      actor_(textField("edit15VideoHerec")),
      character_(textField("edit15VideoPostava")),
      type_(enumField("combo15VideoTypPostavy", FixedEnum::TypPostavy)),
      leading_(new QCheckBox(QStringLiteral("Hlavní role"))),
      add_(button("btn15VideoPostavyPridat", "Přidat novou postavu")),
      remove_(button("btn15VideoPostavySmazat", "Vymazat postavu")),
      up_(button("btn15VideoPostavyVys", "Posunout o rádek výš")),
      down_(button("btn15VideoPostavyNiz", "Posunout o rádek níž")),
      byActor_(button("btn15VideoPostavySeraditHerce", "Herců")),
      byCharacter_(button("btn15VideoPostavySeraditPostavy", "Postav")),
      binder_([this] { commands_.refreshSelected(); }),
      commands_(messages, editing::SubListKind::Cast, {list_, add_, remove_, up_, down_},
                {.text = rowText,
                 .add = [](TNMediaVideoPostavy& cast) { return editing::addCastMember(cast); },
                 .show = [this](TNMediaVideoPostava* member) { showMember(member); },
                 .mayAdd = {},
                 .changed = {},
                 .added = {}}) {
  header_->setObjectName(QStringLiteral("header15VideoPostavy"));
  list_->setObjectName(QStringLiteral("list15VideoPostavy"));
  leading_->setObjectName(QStringLiteral("check15VideoHlavniRole"));

  // Each field is tied to one data member of the selected cast member.
  binder_.text(actor_, &TNMediaVideoPostava::Herec);
  binder_.text(character_, &TNMediaVideoPostava::Postava);
  binder_.choice(type_, &TNMediaVideoPostava::Typ);
  binder_.flag(leading_, &TNMediaVideoPostava::HlavniRole);

  QVBoxLayout* listColumn = headedList(header_, list_);

  QGridLayout* buttons = itemButtons(add_, remove_, up_, down_);

  auto* sorting = new QHBoxLayout;
  sorting->addWidget(caption("Seřadit abecedně podle:"));
  sorting->addWidget(byActor_);
  sorting->addWidget(byCharacter_);
  sorting->addStretch(1);

  auto* fields = new QFormLayout;
  fields->addRow(caption("Herec:", actor_), actor_);
  fields->addRow(caption("Postava:", character_), character_);
  fields->addRow(caption("Typ:", type_), type_);
  fields->addRow(QString(), leading_);

  auto* layout = new QGridLayout(this);
  layout->addLayout(listColumn, 0, 0);
  layout->addLayout(fields, 0, 1, Qt::AlignTop);
  layout->addLayout(buttons, 1, 0);
  layout->addLayout(sorting, 2, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(0, 1);
  setReadingOrder({list_, actor_, character_, type_, leading_, add_, remove_, up_, down_, byActor_,
                   byCharacter_});

  connect(byActor_, &QPushButton::clicked, this, [this] { sort(editing::CastSortKey::Herec); });
  connect(byCharacter_, &QPushButton::clicked, this,
          [this] { sort(editing::CastSortKey::Postava); });
  // No list is attached until showRecord gives one.
  commands_.attach(nullptr);
}

void CastTab::showRecord(TNMediaItem& working) {
  TNMediaVideo* video = working.video();
  // A record without video data attaches nothing, just as the constructor does.
  commands_.attach(video != nullptr ? &video->Postavy : nullptr);
}

void CastTab::showMember(TNMediaVideoPostava* member) {
  binder_.show(member);
  // Both sort buttons are enabled only when castMayBeSorted allows it for the current selection
  // and member count.
  const bool sortable = editing::castMayBeSorted(commands_.selected(), commands_.count());
  byActor_->setEnabled(sortable);
  byCharacter_->setEnabled(sortable);
}

void CastTab::sort(editing::CastSortKey key) {
  // Checked again against the state at the moment of the click; when sorting is not allowed,
  // nothing happens.
  if (!editing::castMayBeSorted(commands_.selected(), commands_.count())) {
    return;
  }
  // reorder runs the sort on the attached list; sortCast compares names by the collation given to
  // the tab.
  commands_.reorder(
      [this, key](TNMediaVideoPostavy& cast) { editing::sortCast(cast, key, order_); });
}

void CastTab::paintRow(const DrawnList::Row& row) const {
  const TNMediaVideoPostavy* cast = commands_.list();
  // Rows past the end of the list, or any row when no list is attached, stay blank.
  if (cast == nullptr || !cast->contains(row.row)) {
    return;
  }
  const TNMediaVideoPostava& member = (*cast)[row.row];
  // A 38-pixel row gives two 19-pixel lines; with an odd height such as 39, the second line gets
  // the extra pixel (19 and 20).
  const int lineHeight = row.rect.height() / 2;
  const QRect first(row.rect.left(), row.rect.top(), row.rect.width(), lineHeight);
  const QRect second(row.rect.left(), row.rect.top() + lineHeight, row.rect.width(),
                     row.rect.height() - lineHeight);
  // Columns follow the header's section positions, so resizing or scrolling the header moves the
  // text with it. The last section runs to the row's right edge instead of using its own size.
  // Padding of 4 on each side never goes below zero width: a 140-pixel section leaves 132 pixels
  // for text.
  const auto column = [&](int section) {
    const int left = header_->sectionViewportPosition(section);
    const int width =
        section + 1 < header_->count() ? header_->sectionSize(section) : row.rect.right() - left;
    return QRect(left + kTextPadding, first.top(), std::max(0, width - 2 * kTextPadding),
                 first.height());
  };
  // Text that does not fit is cut at the right with an ellipsis, and is always kept to a single
  // line.
  const auto draw = [&](const QRect& where, const QFont& font, const QString& text) {
    row.painter.setFont(font);
    const QString shown =
        QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(0, where.width()));
    row.painter.drawText(where, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  };
  draw(column(0), list_->boldFont(), fromCp1250(member.Herec));
  draw(column(1), list_->font(), fromCp1250(member.Postava));
  // The second line spans the whole row rather than the columns and shows castRoleLine, which is
  // converted from UTF-8, not code page 1250.
  draw(second.adjusted(kTextPadding, 0, -kTextPadding, 0), list_->font(),
       fromUtf8(editing::castRoleLine(member)));
}

}  // namespace velmora::ui
