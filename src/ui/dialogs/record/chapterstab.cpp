/*
 * Shows a book's chapters as a drawn list under a two-column header, with the selected chapter's
 * fields in a form beside it. ListCommands drives the list and its four buttons, and hands each
 * newly selected chapter to the ItemBinder. The binder writes every edit straight into that
 * chapter, then asks ListCommands to refresh the selected row so the list follows the typing.
 * paintRow reads the chapters back through commands_.list() at paint time. showRecord is what
 * gives the tab a chapter list at all.
 */
#include "ui/dialogs/record/chapterstab.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/text.h"
#include "ui/dialogs/record/numberfields.h"

namespace velmora::ui {
namespace {

using namespace sublist;

// The least row height; DrawnList raises it when the desktop's font needs more.
constexpr int kRowHeight = 22;
// Initial widths of the two header sections; the header stretches its last section, so the name
// column fills what the number column leaves.
constexpr int kNumberWidth = 30;
constexpr int kNameWidth = 127;
// Gap kept on each side of a text inside its column.
constexpr int kTextPadding = 4;

// The row's plain text, number then name decoded from CP1250: chapter 3 named "Úvod" gives "3
// Úvod".
QString rowText(const TNMediaKnihaKapitola& chapter) {
  return QString::number(chapter.Cislo) + QLatin1Char(' ') + fromCp1250(chapter.Nazev);
}

// Chapter numbers and pages are kept in 2 bytes by the catalogue file.
void limitOnLeaving(QLineEdit* edit, MessageService& messages, std::string_view field) {
  // On leaving the edit, checks its value as a whole number within editing::kWordRange, under the
  // given field name.
  LeaveCheck::install(edit, messages, LeaveCheck::range(field, editing::kWordRange),
                      LeaveCheck::whole);
}

}  // namespace

// Members are built in declaration order, so binder_ exists before commands_ and its show lambda
// can use it; binder_'s callback only runs on a user edit, after commands_ is built too.
ChaptersTab::ChaptersTab(MessageService& messages, QWidget* parent)
    : QWidget(parent),
      header_(DrawnList::header({QStringLiteral("č."), QStringLiteral("Kapitola")},
                                {kNumberWidth, kNameWidth})),
      list_(new DrawnList(kRowHeight, 1, false,
                          [this](const DrawnList::Row& row) { paintRow(row); })),
      name_(textField("edit15KnihaKapitolyNazev")),
      number_(numberField("edit15KnihaKapitolyCislo")),
      firstPage_(numberField("edit15KnihaKapitolyOdStranky")),
      pageCount_(numberField("edit15KnihaKapitolyPocetStran")),
      description_(memoField("memo15KnihaKapitolyPopis", kDescriptionLength)),
      add_(button("label15KnihaKapitolyPridat", "Přidat kapitolu")),
      remove_(button("btn15KnihaKapitolySmazat", "Vymazat kapitolu")),
      up_(button("btn15KnihaKapitolyVys", "O rádek výš")),
      down_(button("btn15KnihaKapitolyNiz", "O rádek níž")),
      binder_([this] { commands_.refreshSelected(); }),
      commands_(
          messages, editing::SubListKind::Chapters, {list_, add_, remove_, up_, down_},
          {.text = rowText,
           .add = [](TNMediaKnihaKapitoly& chapters) { return editing::addChapter(chapters); },
           .show = [this](TNMediaKnihaKapitola* chapter) { binder_.show(chapter); },
           .mayAdd = {},
           .changed = {},
           .added = {}}) {
  header_->setObjectName(QStringLiteral("header15KnihaKapitoly"));
  list_->setObjectName(QStringLiteral("list15KnihaKapitoly"));

  // The three number fields get this check on leaving as well as the binder's writing on every
  // change.
  limitOnLeaving(number_, messages, editing::kFieldChapterNumber);
  limitOnLeaving(firstPage_, messages, editing::kFieldFirstPage);
  limitOnLeaving(pageCount_, messages, editing::kFieldPageCount);

  binder_.text(name_, &TNMediaKnihaKapitola::Nazev);
  // LeaveCheck::whole also serves as the NumberForm that turns the stored number into the shown
  // text.
  binder_.number(number_, &TNMediaKnihaKapitola::Cislo, LeaveCheck::whole);
  binder_.number(firstPage_, &TNMediaKnihaKapitola::OdStranky, LeaveCheck::whole);
  binder_.number(pageCount_, &TNMediaKnihaKapitola::PocetStran, LeaveCheck::whole);
  binder_.memo(description_, &TNMediaKnihaKapitola::Popis);

  QVBoxLayout* listColumn = headedList(header_, list_);

  QGridLayout* buttons = itemButtons(add_, remove_, up_, down_);

  auto* fields = new QFormLayout;
  fields->addRow(caption("Název:", name_), name_);
  fields->addRow(caption("Číslo:", number_), number_);
  fields->addRow(caption("Od stránky:", firstPage_), firstPage_);
  fields->addRow(caption("Počet stran:", pageCount_), pageCount_);
  fields->addRow(caption("Popis:", description_), description_);

  // The list sits top left with the buttons under it, and the form spans both rows on the right.
  // Column 1 gets twice the spare width of column 0, and row 0 takes all spare height, so the
  // buttons keep their size.
  auto* layout = new QGridLayout(this);
  layout->addLayout(listColumn, 0, 0);
  layout->addLayout(fields, 0, 1, 2, 1);
  layout->addLayout(buttons, 1, 0);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 2);
  layout->setRowStretch(0, 1);
  setReadingOrder(
      {list_, add_, remove_, up_, down_, name_, number_, firstPage_, pageCount_, description_});

  // Until showRecord gives a list, the tab works on none.
  commands_.attach(nullptr);
}

void ChaptersTab::showRecord(TNMediaItem& working) {
  TNMediaKniha* book = working.kniha();
  // kniha() gives null for a record that is no book, and then the tab works on no chapter list.
  commands_.attach(book != nullptr ? &book->Kapitoly : nullptr);
}

void ChaptersTab::paintRow(const DrawnList::Row& row) const {
  const TNMediaKnihaKapitoly* chapters = commands_.list();
  // A row can be painted while no list is attached or past its end; such a row keeps only the
  // delegate's background.
  if (chapters == nullptr || !chapters->contains(row.row)) {
    return;
  }
  const TNMediaKnihaKapitola& chapter = (*chapters)[row.row];
  // The column split follows the header's second section in viewport coordinates, so the texts
  // line up with the captions. Unscrolled, with the row starting at x 0, split is 30: the number
  // goes in x 4 with width 22, and the name starts at x 34.
  const int split = header_->sectionViewportPosition(1);
  const QRect number(row.rect.left() + kTextPadding, row.rect.top(),
                     std::max(0, split - row.rect.left() - 2 * kTextPadding), row.rect.height());
  const QRect name(split + kTextPadding, row.rect.top(),
                   std::max(0, row.rect.right() - split - 2 * kTextPadding), row.rect.height());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  // The number is drawn bold and the name in the list's normal font. The pen set by the delegate
  // still gives the selection's text colour. The name is cut with an ellipsis to the width of its
  // column.
  row.painter.setFont(list_->boldFont());
  row.painter.drawText(number, flags, QString::number(chapter.Cislo));
  row.painter.setFont(list_->font());
  row.painter.drawText(name, flags,
                       QFontMetrics(list_->font())
                           .elidedText(fromCp1250(chapter.Nazev), Qt::ElideRight, name.width()));
}

}  // namespace velmora::ui
