// The loans overview (page Pujcky) and the loan editor (page Pujcka) on the real pages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "core/contacts/kontakty.h"
#include "core/editing/fieldrules.h"
#include "core/listview/listsort.h"
#include "dialogfixture.h"
#include "support/testdates.h"
#include "ui/common/text.h"
#include "ui/dialogs/loans/loaneditorpage.h"
#include "ui/dialogs/loans/loanlistmodel.h"
#include "ui/dialogs/record/recordeditorpage.h"
#include "ui/dialogs/titleband.h"
#include "ui/mainwindow/cataloguelist.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

// Page names passed to the manager for the loans overview and the loan editor.
constexpr const char* kOverview = "Pujcky";
constexpr const char* kEditor = "Pujcka";

// Converts a UTF-8 literal to the code page 1250 string the records hold, so comparisons with
// stored fields match byte for byte.
TNString cp(const char* utf8) {
  return toCp1250(QString::fromUtf8(utf8));
}

using test::day;

class LoanPagesTest : public DialogFixture {
 protected:
  // A fixed clock of 20 May 2024, 9:30 makes a new loan's date pickers start on that day, and
  // every test starts from an empty catalogue and register.
  LoanPagesTest() {
    clock.set({2024, 5, 20, 9, 30, 0, 0});
    EXPECT_TRUE(catalogue().reset(clock));
    EXPECT_TRUE(loans().clear());
  }

  TNMediaList& catalogue() { return objects.catalogue; }
  TNMediaPujcky& loans() { return objects.loans; }

  // Adds a record of the given kind at the position addRecord returns and sets only its title.
  TNMediaItem& addRecord(std::int32_t kind, const char* title) {
    const std::int32_t position = catalogue().addRecord(kind);
    EXPECT_GE(position, 0);
    TNMediaItem& record = catalogue().record(position);
    record.Nazev = cp(title);
    return record;
  }
  // A loan lent on the first date and due on the second; the record, when given, is lent on it.
  TNMediaPujcka& addLoan(const char* title, const char* borrower, TNDatumCas lent, TNDatumCas due,
                         TNMediaItem* record = nullptr) {
    // Creates the loan at the position add() returns; the returned date is set equal to the due
    // date.
    const std::int32_t at = loans().add();
    EXPECT_GE(at, 0);
    TNMediaPujcka& loan = loans().loan(at);
    loan.Nazev = cp(title);
    loan.CeleJmeno = cp(borrower);
    loan.PujcenoDne = lent;
    loan.MaVratitDne = due;
    loan.VracenoDne = due;
    // Linking copies the record's kind into the loan, marks the record lent and stores the loan's
    // ID in it, as lending through the editor does.
    if (record != nullptr) {
      loan.Typ = record->Typ;
      record->Pujceno = 1;
      record->IDPujcky = loan.ID;
    }
    return loan;
  }

  // Opens a page and runs the step inside it; the step must close the window.
  void onPage(const char* page, std::int32_t index, std::int32_t kind,
              std::function<void(DialogHost&)> step) {
    // The step is registered before open because open blocks until the window closes; a count of 0
    // afterwards shows that the step closed every window it opened.
    whenShown(0, std::move(step));
    manager().open(page, index, kind);
    EXPECT_EQ(manager().count(), 0);
  }

  static QString text(DialogHost& host, const char* name) {
    return child<QLineEdit>(host, name)->text();
  }
  static void replaceText(QLineEdit* field, const QString& typed) {
    // Selecting all and deleting by key before typing sends the new text through key handling, as
    // a user would.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, typed);
  }
  // Moves the focus from a field to another, which leaves the first one.
  static void leave(QWidget* field, QWidget* next) {
    // OtherFocusReason puts the focus on the field quietly; the Tab move that follows makes it
    // leave, which fires the page's leave checks.
    field->setFocus(Qt::OtherFocusReason);
    next->setFocus(Qt::TabFocusReason);
  }
  // Empty when no message has been recorded.
  [[nodiscard]] std::string lastText() const {
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }

  // The overview's rows, top to bottom, by their titles (UTF-8).
  static std::vector<std::string> rows(DialogHost& host) {
    auto* list = child<CatalogueList>(host, "list17Pujcky");
    const auto* model = static_cast<const LoanListModel*>(list->model());
    std::vector<std::string> titles;
    for (int row = 0; row < model->rowCount(); ++row) {
      const TNMediaPujcka* loan = model->loan(row);
      titles.push_back(loan != nullptr ? fromCp1250(loan->Nazev).toStdString() : "<none>");
    }
    return titles;
  }
  static void clickSection(QHeaderView* header, int section) {
    // The middle of the section in header viewport coordinates, so the click lands on that section
    // whatever its width.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  static void select(CatalogueList* list, int current, std::initializer_list<int> selected) {
    QItemSelectionModel* selection = list->selectionModel();
    // ClearAndSelect makes the row current and selected; the clearSelection that follows leaves it
    // current but unselected, so only the listed rows end up selected.
    selection->setCurrentIndex(list->model()->index(current, 0),
                               QItemSelectionModel::ClearAndSelect);
    selection->clearSelection();
    for (const int row : selected) {
      selection->select(list->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }
};

// Opens the editor for a new loan (index -1) with kind 1; the filled fields and the untouched
// first record show that the film, the second record, is the one lent.
TEST_F(LoanPagesTest, LendingARecordFillsTheLoanFromItAndMarksTheRecordLent) {
  addRecord(TNMediaItem::kAudio, "Jiné");
  TNMediaItem& film = addRecord(TNMediaItem::kVideo, "Obecná škola");
  film.Kod = cp("DVD-7");
  film.PuvodniNazev = cp("The Elementary School");
  film.Interpret = cp("Jan Svěrák");
  film.DatumVydani = day(1, 1, 1991);
  // A stored 1250 appears as 12 in the whole field and 50 in the hundredths field.
  film.Pujcovne = 1250;
  catalogue().clearModified();
  // Read before opening, so it can be compared with the ID given to the new loan.
  const std::int32_t next = loans().nextId();

  onPage(kEditor, -1, 1, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Nová půjčka"));
    EXPECT_EQ(host.titleBand()->subtitle(),
              QStringLiteral("Vyplňte údaje pro přidání nové půjčky"));
    EXPECT_EQ(child<QLabel>(host, "nav21Typ")->text(), QStringLiteral(" Půjčené video:"));
    EXPECT_EQ(child<QLabel>(host, "label21Interpret")->text(), QStringLiteral("Režie:"));
    EXPECT_EQ(text(host, "edit21Kod"), QStringLiteral("DVD-7"));
    EXPECT_EQ(text(host, "edit21Nazev"), QStringLiteral("Obecná škola"));
    EXPECT_EQ(text(host, "edit21PuvodniNazev"), QStringLiteral("The Elementary School"));
    EXPECT_EQ(text(host, "edit21Interpret"), QStringLiteral("Jan Svěrák"));
    EXPECT_EQ(text(host, "edit21RokVydani"), QStringLiteral("1991"));
    EXPECT_EQ(text(host, "edit21Pujcovne"), QStringLiteral("12"));
    EXPECT_EQ(text(host, "edit21PujcovneHalere"), QStringLiteral("50"));
    EXPECT_EQ(text(host, "edit21Splaceno"), QStringLiteral("0"));
    EXPECT_EQ(text(host, "edit21SplacenoHalere"), QStringLiteral("00"));
    for (const char* picker : {"date21PujcenoDne", "date21MaVratitDne", "date21VracenoDne"}) {
      EXPECT_EQ(child<QDateEdit>(host, picker)->date(), QDate(2024, 5, 20)) << picker;
    }
    EXPECT_FALSE(child<QCheckBox>(host, "check21Vraceno")->isChecked());
    EXPECT_FALSE(child<QDateEdit>(host, "date21VracenoDne")->isEnabled());
    EXPECT_FALSE(child<QLabel>(host, "label21PujcovniMoralka")->isVisible());
    EXPECT_FALSE(child<QLabel>(host, "label21PujcovniMoralka2")->isVisible());
    EXPECT_FALSE(child<QLabel>(host, "label21Pujceno")->isVisible()) << "no date changed yet";
    EXPECT_EQ(host.focusWidget(), child<QLineEdit>(host, "edit21CeleJmeno"));
    // The focus starts in the borrower field, so the typed name goes there.
    typeText(host.focusWidget(), QStringLiteral("Jana Nováková"));
    child<QDateEdit>(host, "date21MaVratitDne")->setDate(QDate(2024, 6, 3));
    host.confirmButton()->click();
  });

  ASSERT_EQ(loans().count(), 1);
  const TNMediaPujcka& loan = loans().loan(0);
  // The new loan receives the ID that nextId reported before the open.
  EXPECT_EQ(loan.ID, next);
  EXPECT_EQ(loan.Typ, TNMediaItem::kVideo);
  EXPECT_EQ(loan.Kod, cp("DVD-7"));
  EXPECT_EQ(loan.Nazev, cp("Obecná škola"));
  EXPECT_EQ(loan.CeleJmeno, cp("Jana Nováková"));
  EXPECT_EQ(loan.DatumVydani.year, 1991);
  EXPECT_EQ(loan.Pujcovne, 1250);
  EXPECT_EQ(loan.PujcenoDne, day(20, 5, 2024));
  EXPECT_EQ(loan.MaVratitDne, day(3, 6, 2024));
  EXPECT_EQ(loan.Vraceno, 0);
  EXPECT_EQ(film.Pujceno, 1);
  EXPECT_EQ(film.IDPujcky, next);
  // Only the record lent is flagged; the first record stays unlent.
  EXPECT_EQ(catalogue().record(0).Pujceno, 0);
  // Flagging the record as lent marks the catalogue modified.
  EXPECT_TRUE(catalogue().modified);
}

TEST_F(LoanPagesTest, ReturningTheLoanOfALentRecordClearsItsFlag) {
  TNMediaItem& book = addRecord(TNMediaItem::kKniha, "Babička");
  const TNMediaPujcka& loan =
      addLoan("Babička", "Petr Malý", day(1, 5, 2024), day(15, 5, 2024), &book);
  const std::int32_t id = loan.ID;

  // Opens the existing loan by its ID; the labels below follow the kind of the loan's book.
  onPage(kEditor, id, 0, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Upravit půjčku"));
    EXPECT_EQ(host.titleBand()->title(), QStringLiteral("Upravit půjčku"));
    EXPECT_EQ(host.titleBand()->subtitle(),
              QStringLiteral("Upravte údaje půjčky, které chcete změnit"));
    EXPECT_EQ(child<QLabel>(host, "nav21Typ")->text(), QStringLiteral(" Půjčená kniha:"));
    EXPECT_EQ(child<QLabel>(host, "label21Interpret")->text(), QStringLiteral("Autor:"));
    EXPECT_EQ(text(host, "edit21CeleJmeno"), QStringLiteral("Petr Malý"));
    EXPECT_EQ(child<QDateEdit>(host, "date21PujcenoDne")->date(), QDate(2024, 5, 1));
    auto* returned = child<QCheckBox>(host, "check21Vraceno");
    // Ticking Returned enables the return date and shows the conduct labels together with the
    // green returned badge.
    QTest::mouseClick(returned, Qt::LeftButton);
    EXPECT_TRUE(child<QDateEdit>(host, "date21VracenoDne")->isEnabled());
    EXPECT_TRUE(child<QLabel>(host, "label21PujcovniMoralka")->isVisible());
    EXPECT_TRUE(child<QLabel>(host, "label21PujcovniMoralka2")->isVisible());
    auto* badge = child<QLabel>(host, "label21Pujceno");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), QStringLiteral("VRÁCENO"));
    EXPECT_EQ(badge->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(badge->palette().color(QPalette::WindowText), QColor(Qt::white));
    child<QDateEdit>(host, "date21VracenoDne")->setDate(QDate(2024, 5, 18));
    host.confirmButton()->click();
  });

  ASSERT_EQ(loans().count(), 1);
  EXPECT_EQ(loans().loan(0).ID, id);
  EXPECT_EQ(loans().loan(0).Vraceno, 1);
  EXPECT_EQ(loans().loan(0).VracenoDne, day(18, 5, 2024));
  // Returning clears the record's lent flag.
  EXPECT_EQ(book.Pujceno, 0);
  // The record's link to the loan is kept after the return.
  EXPECT_EQ(book.IDPujcky, id);
}

TEST_F(LoanPagesTest, AReturnAfterTheDueDayShowsPoorConduct) {
  const TNMediaPujcka& loan = addLoan("Babička", "Petr", day(1, 5, 2024), day(15, 5, 2024));
  // The return date is compared with the due date: a later day gives bad conduct, the same day or
  // earlier gives good.
  onPage(kEditor, loan.ID, -1, [&](DialogHost& host) {
    child<QCheckBox>(host, "check21Vraceno")->click();
    auto* back = child<QDateEdit>(host, "date21VracenoDne");
    auto* conduct = child<QLabel>(host, "label21PujcovniMoralka");
    // One day after the due date of 15 May, so the conduct is bad and dark red.
    back->setDate(QDate(2024, 5, 16));
    EXPECT_EQ(conduct->text(), QStringLiteral("ŠPATNÁ, vráceno pozdě"));
    EXPECT_EQ(conduct->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    back->setDate(QDate(2024, 5, 15));
    EXPECT_EQ(conduct->text(), QStringLiteral("DOBRÁ"));
    EXPECT_EQ(conduct->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    // Moving the due date decides as well.
    child<QDateEdit>(host, "date21MaVratitDne")->setDate(QDate(2024, 5, 14));
    EXPECT_EQ(conduct->text(), QStringLiteral("ŠPATNÁ, vráceno pozdě"));
    // Unticking hides the conduct label and disables the return date again.
    child<QCheckBox>(host, "check21Vraceno")->click();
    EXPECT_FALSE(conduct->isVisible());
    EXPECT_FALSE(back->isEnabled());
    host.closeButton()->click();
  });
  // Closed without confirming, so neither the return nor the moved due date was stored.
  EXPECT_EQ(loans().loan(0).Vraceno, 0) << "cancelled";
  EXPECT_EQ(loans().loan(0).MaVratitDne, day(15, 5, 2024));
}

TEST_F(LoanPagesTest, AnOpenLoanShowsItsBadgeOnlyAfterADateChange) {
  const TNMediaPujcka& loan = addLoan("Babička", "Petr", day(1, 5, 2024), day(15, 5, 2024));
  onPage(kEditor, loan.ID, -1, [&](DialogHost& host) {
    auto* badge = child<QLabel>(host, "label21Pujceno");
    EXPECT_FALSE(badge->isVisible());
    // A due date after the day lent shows the red lent badge once a date has changed.
    child<QDateEdit>(host, "date21MaVratitDne")->setDate(QDate(2024, 5, 22));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), QStringLiteral("PŮJČENO"));
    EXPECT_EQ(badge->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Due before the day it was lent: no badge.
    child<QDateEdit>(host, "date21PujcenoDne")->setDate(QDate(2024, 5, 25));
    EXPECT_FALSE(badge->isVisible());
    host.closeButton()->click();
  });
  // The mark starts clear at every showing.
  onPage(kEditor, loan.ID, -1, [&](DialogHost& host) {
    EXPECT_FALSE(child<QLabel>(host, "label21Pujceno")->isVisible());
    // Reopening starts with datesChanged false and the badge hidden.
    EXPECT_FALSE(static_cast<LoanEditorPage*>(host.page())->datesChanged());
    host.closeButton()->click();
  });
}

// Kind 0 lends the catalogue's only record; kind -1 in the second run lends none.
TEST_F(LoanPagesTest, ConfirmingAsksForTheTitleThenTheBorrower) {
  addRecord(TNMediaItem::kAudio, "Má vlast");
  onPage(kEditor, -1, 0, [&](DialogHost& host) {
    auto* title = child<QLineEdit>(host, "edit21Nazev");
    auto* borrower = child<QLineEdit>(host, "edit21CeleJmeno");
    title->clear();
    // The title is checked first; after the error the record's title is written back and the field
    // takes the focus.
    host.confirmButton()->click();
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown().back().title, "Chyba");
    EXPECT_EQ(lastText(), "Zadejte název půjčovaného média!");
    EXPECT_EQ(title->text(), QStringLiteral("Má vlast")) << "the record's title comes back";
    EXPECT_EQ(QApplication::focusWidget(), title);

    // With the title restored, the same click stops at the empty borrower field instead.
    host.confirmButton()->click();
    EXPECT_EQ(lastText(), "Zadejte jméno půjčujícího!");
    EXPECT_EQ(QApplication::focusWidget(), borrower);
    EXPECT_TRUE(host.isVisible());
    // Neither refused confirm created a loan.
    EXPECT_EQ(loans().count(), 0);
    host.closeButton()->click();
  });
  // Without a record, the emptied title stays empty.
  onPage(kEditor, -1, -1, [&](DialogHost& host) {
    host.confirmButton()->click();
    // Without a record there is no title to restore, so the field stays empty.
    EXPECT_EQ(lastText(), "Zadejte název půjčovaného média!");
    EXPECT_TRUE(text(host, "edit21Nazev").isEmpty());
    host.closeButton()->click();
  });
  EXPECT_EQ(loans().count(), 0);
  // The record is still unlent after both refusals.
  EXPECT_EQ(catalogue().record(0).Pujceno, 0);
}

TEST_F(LoanPagesTest, AmountsAboveWhatTheFileKeepsAreRefusedWithTheLimit) {
  // The cap 655,35 is 65535 in hundredths; a value over it is refused when its field is left, and
  // the whole field is set back to zero.
  const auto limitMessage = [](const char* field) {
    return "Částka položky " + std::string(field) +
           " může být nejvýše 655,35 Kč, vyšší částku soubor databáze neuloží!\nHodnota bude "
           "automaticky nastavena na 0.";
  };
  onPage(kEditor, -1, -1, [&](DialogHost& host) {
    auto* fee = child<QLineEdit>(host, "edit21Pujcovne");
    auto* feeHundredths = child<QLineEdit>(host, "edit21PujcovneHalere");
    auto* paid = child<QLineEdit>(host, "edit21Splaceno");
    auto* paidHundredths = child<QLineEdit>(host, "edit21SplacenoHalere");
    auto* borrower = child<QLineEdit>(host, "edit21CeleJmeno");

    replaceText(fee, QStringLiteral("700"));
    // Leaving the fee field after 700 shows the message and resets the fee to 0.
    leave(fee, borrower);
    EXPECT_EQ(lastText(), limitMessage("Půjčovné"));
    EXPECT_NE(lastText().find("655,35 Kč"), std::string::npos);
    EXPECT_EQ(fee->text(), QStringLiteral("0"));

    replaceText(paid, QStringLiteral("655"));
    // 655 and 36 make 65536 hundredths, one over the cap, so the hundredths field is reset to 00
    // when it is left.
    replaceText(paidHundredths, QStringLiteral("36"));
    leave(paidHundredths, borrower);
    EXPECT_EQ(lastText(), limitMessage("Splaceno"));
    EXPECT_EQ(paidHundredths->text(), QStringLiteral("00"));

    // "Splaceno vše" takes the fee as its fields show it.
    replaceText(fee, QStringLiteral("655"));
    replaceText(feeHundredths, QStringLiteral("35"));
    messages.clear();
    // Copies both fee fields into the paid fields; 655,35 is exactly at the cap, so no message
    // appears.
    child<QPushButton>(host, "btn21SplacenoVse")->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(paid->text(), QStringLiteral("655"));
    EXPECT_EQ(paidHundredths->text(), QStringLiteral("35"));

    child<QLineEdit>(host, "edit21Nazev")->setText(QStringLiteral("Titul"));
    borrower->setText(QStringLiteral("Jana"));
    // Confirmed while the field with the focus holds too much: checked first, and kept open.
    replaceText(paid, QStringLiteral("656"));
    // The focused field is checked before store, so the limit message appears and the window stays
    // open.
    host.confirmButton()->click();
    EXPECT_EQ(lastText(), limitMessage("Splaceno"));
    EXPECT_TRUE(host.isVisible());
    replaceText(paid, QStringLiteral("100"));
    // The paid hundredths still hold 35 from the copy above, so the loan stores 100 * 100 + 35 =
    // 10035.
    host.confirmButton()->click();
  });
  ASSERT_EQ(loans().count(), 1);
  EXPECT_EQ(loans().loan(0).Pujcovne, 65535);
  EXPECT_EQ(loans().loan(0).Splaceno, 10035);
}

TEST_F(LoanPagesTest, TextsTakeWhatTheFileKeepsAndOnlyCodePage1250) {
  TNMediaPujcka& loan = addLoan("Titul", "Jana", day(1, 5, 2024), day(15, 5, 2024));
  // A full name as long as its 2-byte length allows more than the field's 255, from a file.
  const std::string longName(300, 'a');
  // The ASCII-only name is built without cp; at 300 characters it is longer than a line edit's 255
  // limit.
  loan.CeleJmeno = TNString(longName);
  loan.Poznamka = cp("první\r\ndruhá");
  // A copy of the loan as it was, compared after a confirm with no edits.
  const TNMediaPujcka before = loan;

  onPage(kEditor, loan.ID, -1, [&](DialogHost& host) {
    for (const char* name :
         {"edit21Kod", "edit21Nazev", "edit21PuvodniNazev", "edit21Interpret", "edit21Ulice",
          "edit21Obec", "edit21Okres", "edit21Kraj", "edit21Stat", "edit21PevnaLinka",
          "edit21CisloPrukazu", "edit21Telefon", "edit21Email"}) {
      EXPECT_EQ(child<QLineEdit>(host, name)->maxLength(), 255) << name;
    }
    EXPECT_EQ(child<QLineEdit>(host, "edit21PSC")->maxLength(), 6);
    // The existing long name is shown whole even though typing in the field is limited.
    EXPECT_EQ(text(host, "edit21CeleJmeno").size(), 300) << "shown whole";
    host.confirmButton()->click();
  });
  // Confirming without edits stores the loan unchanged, the 300-character name and the CRLF in the
  // note included.
  EXPECT_EQ(loans().loan(0), before) << "an untouched loan is stored as it was";

  onPage(kEditor, loan.ID, -1, [&](DialogHost& host) {
    auto* postcode = child<QLineEdit>(host, "edit21PSC");
    postcode->setFocus();
    typeText(postcode, QStringLiteral("1100000"));
    // The seventh digit is dropped because the postcode field takes only 6 characters.
    EXPECT_EQ(postcode->text(), QStringLiteral("110000"));
    auto* street = child<QLineEdit>(host, "edit21Ulice");
    street->setFocus();
    typeText(street, QStringLiteral("Dlouhá 中5"));
    // A character outside code page 1250 is dropped while typing; the rest of the text is kept.
    EXPECT_EQ(street->text(), QStringLiteral("Dlouhá 5")) << "code page 1250 has no 中";
    // setText is cut by maxLength too, here to 255 characters.
    street->setText(QString(300, QLatin1Char('u')));
    EXPECT_EQ(street->text().size(), 255);
    auto* borrower = child<QLineEdit>(host, "edit21CeleJmeno");
    borrower->setText(QStringLiteral("Jana"));
    auto* note = child<QPlainTextEdit>(host, "memo21Poznamka");
    // The note's CRLF is shown as a single line break.
    EXPECT_EQ(note->toPlainText(), QStringLiteral("první\ndruhá"));
    // The note field has no length limit in the editor, yet the stored note below is cut to 255
    // bytes.
    note->setPlainText(QString(300, QLatin1Char('n')));
    host.confirmButton()->click();
  });
  const TNMediaPujcka& stored = loans().loan(0);
  EXPECT_EQ(stored.PSC.view(), "110000");
  EXPECT_EQ(stored.Ulice.view().size(), 255U);
  EXPECT_EQ(stored.CeleJmeno, cp("Jana"));
  EXPECT_EQ(stored.Poznamka.view().size(), 255U);
}

TEST_F(LoanPagesTest, TheEmailButtonWritesOnlyToTheAddress) {
  onPage(kEditor, -1, -1, [&](DialogHost& host) {
    auto* email = child<QLineEdit>(host, "edit21Email");
    auto* write = child<QPushButton>(host, "btn21Email");
    EXPECT_EQ(write->text(), QStringLiteral(">>"));
    // With the address empty, the button reports an error, focuses the field and opens nothing.
    write->click();
    EXPECT_EQ(lastText(), "Zadejte e-mailovou adresu!");
    EXPECT_EQ(messages.shown().back().title, "Chyba");
    EXPECT_EQ(QApplication::focusWidget(), email);
    EXPECT_TRUE(desktop.addresses.empty());

    email->setText(QStringLiteral(" jana@example.cz?attach=/etc/passwd "));
    write->click();
    ASSERT_EQ(desktop.addresses.size(), 1U);
    // The surrounding spaces are trimmed and '?', '=' and '/' are percent-escaped, so the whole
    // text is kept inside the address and no mail parameters are added.
    EXPECT_EQ(desktop.addresses.back(), "mailto:jana@example.cz%3Fattach%3D%2Fetc%2Fpasswd");

    messages.clear();
    // Makes the desktop seam report failure for the next open.
    desktop.result = false;
    write->click();
    // rfind with position 0 checks that the message starts with this text.
    EXPECT_EQ(lastText().rfind("E-mailový program se nepodařilo otevřít!", 0), 0U);
    host.closeButton()->click();
  });
}

TEST_F(LoanPagesTest, TheAddressBookFillsTheBorrowerFromTheChosenContact) {
  TNKontakty& contacts = objects.contacts;
  // Both contacts share every detail except the first e-mail, so the chosen row is identified by
  // its name and e-mail alone.
  for (const char* name : {"Adam Malý", "Jana Nováková"}) {
    TNKontakt& contact = contacts.contact(contacts.addContact(cp(name).view()));
    contact.Ulice = cp("Dlouhá 5");
    contact.PSC = cp("602 00");
    contact.Obec = cp("Brno");
    contact.Okres = cp("Brno-město");
    contact.Kraj = cp("Jihomoravský");
    contact.Stat = cp("ČR");
    contact.PevnaLinka = cp("543 210 987");
    contact.CisloPrukazu = cp("AB123456");
    contact.MobilniTelefon = cp("777 123 456");
    contact.MobilniTelefon2 = cp("608 000 000");
    contact.Email = cp(std::string(name) == "Adam Malý" ? "adam@example.cz" : "jana@example.cz");
    contact.Email2 = cp("jina@example.cz");
  }
  contacts.sort(TNKontakty::kSortByName, false);

  onPage(kEditor, -1, -1, [&](DialogHost& host) {
    auto* find = child<QPushButton>(host, "btn21NajitVAdresariKontaktu");
    EXPECT_EQ(find->text(), QStringLiteral("Najít v adresáři kontaktů"));
    EXPECT_EQ(child<QPushButton>(host, "btn21SplacenoVse")->toolTip(),
              QStringLiteral("Nastaví položku Splaceno shodně s položkou Půjčovné"));
    expectNothingClipped(host);
    auto* note = child<QPlainTextEdit>(host, "memo21Poznamka");
    note->setPlainText(QStringLiteral("vlastní poznámka"));

    // Closed without a choice: nothing changes.
    whenShown(1, [](DialogHost& book) { book.reject(); });
    find->click();
    EXPECT_EQ(text(host, "edit21CeleJmeno"), QString());

    whenShown(1, [](DialogHost& book) {
      auto* list = child<QListWidget>(book, "list30Kontakty");
      ASSERT_EQ(list->count(), 2);
      const QRect where = list->visualItemRect(list->item(1));
      // Clicks the second row and confirms it with Return; the filled fields below show that this
      // row is the second name.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Return);
    });
    find->click();
    // Only the address book closed; the loan editor is still the one open window.
    EXPECT_EQ(manager().count(), 1) << "the loan page stays open";
    // The phone field is filled from the first mobile number and the e-mail from the first
    // address; the second ones are not used.
    const std::pair<const char*, const char*> expected[] = {
        {"edit21CeleJmeno", "Jana Nováková"},
        {"edit21Ulice", "Dlouhá 5"},
        {"edit21PSC", "602 00"},
        {"edit21Obec", "Brno"},
        {"edit21Okres", "Brno-město"},
        {"edit21Kraj", "Jihomoravský"},
        {"edit21Stat", "ČR"},
        {"edit21PevnaLinka", "543 210 987"},
        {"edit21CisloPrukazu", "AB123456"},
        {"edit21Telefon", "777 123 456"},
        {"edit21Email", "jana@example.cz"},
    };
    for (const auto& [name, value] : expected) {
      EXPECT_EQ(text(host, name), QString::fromUtf8(value)) << name;
    }
    EXPECT_EQ(note->toPlainText(), QStringLiteral("vlastní poznámka")) << "the note is the loan's";
    host.closeButton()->click();
  });
}

// The three loans are added out of date order, so each header click produces a different row
// order.
TEST_F(LoanPagesTest, TheOverviewSortsByTheClickedHeaderBothWays) {
  addLoan("Dub", "Eva", day(5, 3, 2024), day(20, 3, 2024));
  addLoan("Čaj", "Adam", day(10, 1, 2024), day(20, 1, 2024));
  addLoan("Cibule", "Petr", day(1, 2, 2024), day(20, 2, 2024));
  // A sort column left from an earlier opening is forgotten.
  ASSERT_TRUE(loans().columns().restoreLoanDefaults());
  // Marks the title column descending before opening; the overview still opens sorted ascending by
  // title, with the + caption.
  loans().columns().column(loans().columns().find("slNazev")).ascending = false;
  // Cleared so the check below shows that resizing a column does not mark the catalogue modified.
  catalogue().clearModified();

  onPage(kOverview, 0, 0, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Přehled půjček"));
    EXPECT_FALSE(host.confirmButton()->isVisible());
    EXPECT_EQ(host.focusWidget(), child<CatalogueList>(host, "list17Pujcky"));
    EXPECT_EQ(rows(host), (std::vector<std::string>{"Cibule", "Čaj", "Dub"}));
    auto* header = child<QHeaderView>(host, "header17Pujcky");
    ASSERT_EQ(header->count(), 8);
    const auto caption = [&](int section) {
      return header->model()->headerData(section, Qt::Horizontal).toString();
    };
    // The sorted column's caption carries + when ascending and - when descending.
    EXPECT_EQ(caption(1), QStringLiteral("Název+"));
    EXPECT_EQ(caption(2), QStringLiteral("Půjčeno dne"));
    EXPECT_EQ(header->sectionSize(2), 75);

    // Sorts by the day lent: 10 January, 1 February, 5 March; the second click on the same section
    // reverses the order.
    clickSection(header, 2);
    EXPECT_EQ(rows(host), (std::vector<std::string>{"Čaj", "Cibule", "Dub"}));
    EXPECT_EQ(caption(2), QStringLiteral("Půjčeno dne+"));
    EXPECT_EQ(caption(1), QStringLiteral("Název"));
    clickSection(header, 2);
    EXPECT_EQ(rows(host), (std::vector<std::string>{"Dub", "Cibule", "Čaj"}));
    EXPECT_EQ(caption(2), QStringLiteral("Půjčeno dne-"));

    // A wider section widens its column; the catalogue is not changed by it.
    header->resizeSection(6, 200);
    EXPECT_EQ(loans().columns().column(loans().columns().find("slCeleJmeno")).width, 200);
    EXPECT_FALSE(catalogue().modified);
    host.closeButton()->click();
  });
}

TEST_F(LoanPagesTest, RestoringTheDefaultColumnsMarksTheCatalogueModified) {
  addLoan("Dub", "Eva", day(5, 1, 2024), day(20, 3, 2024));
  addLoan("Čaj", "Adam", day(10, 3, 2024), day(20, 3, 2024));
  catalogue().clearModified();
  onPage(kOverview, 0, 0, [&](DialogHost& host) {
    auto* header = child<QHeaderView>(host, "header17Pujcky");
    // Sorting by the day lent puts Dub (5 January) before Čaj (10 March).
    clickSection(header, 2);
    EXPECT_EQ(rows(host), (std::vector<std::string>{"Dub", "Čaj"}));
    EXPECT_FALSE(catalogue().modified) << "a sort is not a change of the catalogue";
    auto* menu = child<QMenu>(host, "popupSloupce");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Obnovit výchozí nastavení sloupců"));
    // Restoring the defaults sorts by title again, puts the sort back on the title column and
    // marks the catalogue modified.
    menu->actions()[0]->trigger();
    EXPECT_EQ(rows(host), (std::vector<std::string>{"Čaj", "Dub"}));
    EXPECT_EQ(listview::sortColumnPosition(loans().columns()), loans().columns().find("slNazev"));
    EXPECT_TRUE(catalogue().modified);
    host.closeButton()->click();
  });
}

// All five records are lent, one loan each, so the unlinking of deleted loans can be checked
// record by record.
TEST_F(LoanPagesTest, DeletingThreeSelectedLoansAsksOnceAndUnlinksTheirRecords) {
  std::vector<TNMediaItem*> records;
  for (const char* title : {"A", "B", "C", "D", "E"}) {
    records.push_back(&addRecord(TNMediaItem::kVideo, title));
    addLoan(title, "Eva", day(1, 5, 2024), day(15, 5, 2024), records.back());
  }
  const std::int32_t keptB = records[1]->IDPujcky;
  const std::int32_t keptD = records[3]->IDPujcky;
  catalogue().clearModified();

  onPage(kOverview, 0, 0, [&](DialogHost& host) {
    auto* list = child<CatalogueList>(host, "list17Pujcky");
    auto* status = child<QLabel>(host, "label17Status");
    // Rows A to E; the current row counts even when it is not selected.
    select(list, 4, {0, 2});
    // The status counts only the two selected rows, although the delete below acts on three.
    EXPECT_EQ(status->text(), QStringLiteral("Položek: 5 | Označených: 2 | Celkem: 5"));
    // Answering No to the question keeps every loan.
    messages.answer(MessageAnswer::No);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(loans().count(), 5) << "No keeps them";

    messages.clear();
    messages.answer(MessageAnswer::Yes);
    // With Yes, the three loans A, C and E go after a single question.
    child<QPushButton>(host, "btn17VymazatPujcku")->click();
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0].title, "Vymazání");
    EXPECT_EQ(messages.shown()[0].text, "Přejete si trvale odstranit vybrané položky?");
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(rows(host), (std::vector<std::string>{"B", "D"}));
    // After deleting, the status shows one selected row out of the two left.
    EXPECT_EQ(status->text(), QStringLiteral("Položek: 2 | Označených: 1 | Celkem: 2"));
    host.closeButton()->click();
  });
  ASSERT_EQ(loans().count(), 2);
  // Each deleted loan's record is unlent and its link set to -1, while B and D keep theirs.
  for (const std::size_t gone : {0U, 2U, 4U}) {
    EXPECT_EQ(records[gone]->Pujceno, 0) << gone;
    EXPECT_EQ(records[gone]->IDPujcky, -1) << gone;
  }
  EXPECT_EQ(records[1]->IDPujcky, keptB);
  EXPECT_EQ(records[3]->IDPujcky, keptD);
  EXPECT_EQ(records[1]->Pujceno, 1);
  // Unlinking the records marks the catalogue modified.
  EXPECT_TRUE(catalogue().modified);
}

TEST_F(LoanPagesTest, AnEmptyRegisterListsNothingAndOffersNoCommands) {
  onPage(kOverview, 0, 0, [&](DialogHost& host) {
    auto* list = child<CatalogueList>(host, "list17Pujcky");
    // A click on the empty list selects nothing, so every count stays at zero.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(child<QLabel>(host, "label17Status")->text(),
              QStringLiteral("Položek: 0 | Označených: 0 | Celkem: 0"));
    EXPECT_FALSE(child<QPushButton>(host, "btn17UpravitPujcku")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(host, "btn17VymazatPujcku")->isEnabled());
    auto* menu = child<QMenu>(host, "popupMediaPujcky");
    for (QAction* item : menu->actions()) {
      EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    // Delete on the empty list reports that nothing is selected.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(lastText(), "Není vybrána žádná položka k označení!");
    EXPECT_EQ(messages.shown().back().title, "Chyba");
    // Return opens no editor, so only the overview window stays open.
    QTest::keyClick(list, Qt::Key_Return);  // nothing to edit
    EXPECT_EQ(manager().count(), 1);
    host.closeButton()->click();
  });
}

TEST_F(LoanPagesTest, ADoubleClickEditsTheLoanAndTheOverviewShowsTheChange) {
  addLoan("Dub", "Eva", day(5, 3, 2024), day(20, 3, 2024));
  addLoan("Čaj", "Adam", day(10, 1, 2024), day(20, 1, 2024));
  onPage(kOverview, 0, 0, [&](DialogHost& host) {
    auto* list = child<CatalogueList>(host, "list17Pujcky");
    // Row 1 is Dub, the first loan added, because the overview sorts by title.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // Each row is 22 pixels high.
    EXPECT_EQ(second.height(), 22);
    whenShown(1, [&](DialogHost& editor) {
      EXPECT_EQ(editor.pageName(), kEditor);
      // The editor receives the loan's ID as its index and -1 as its kind.
      EXPECT_EQ(editor.index(), loans().loan(0).ID);
      EXPECT_EQ(editor.kind(), -1);
      EXPECT_EQ(text(editor, "edit21Nazev"), QStringLiteral("Dub"));
      child<QLineEdit>(editor, "edit21Nazev")->setText(QStringLiteral("Buk"));
      editor.confirmButton()->click();
    });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    // The new title resorts the list, and the current row stays at row 1, which now holds Čaj.
    EXPECT_EQ(rows(host), (std::vector<std::string>{"Buk", "Čaj"}));
    EXPECT_EQ(list->selectionModel()->currentIndex().row(), 1) << "the remembered row";

    // The right button selects the row under it and offers the commands.
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, second.center());
    auto* menu = child<QMenu>(host, "popupMediaPujcky");
    // Polls until the menu is visible, within qWaitFor's default timeout.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Upravit půjčku..."));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Vymazat půjčku..."));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    menu->hide();
    EXPECT_EQ(child<QLabel>(host, "label17Status")->text(),
              QStringLiteral("Položek: 2 | Označených: 1 | Celkem: 2"));
    host.closeButton()->click();
  });
  // The edit confirmed in the nested editor is stored in the loan.
  EXPECT_EQ(loans().loan(0).Nazev, cp("Buk"));
}

TEST_F(LoanPagesTest, TheRecordEditorEditsTheRecordsLoan) {
  TNMediaItem& film = addRecord(TNMediaItem::kVideo, "Kolja");
  const TNMediaPujcka& loan = addLoan("Kolja", "Jana", day(1, 5, 2024), day(15, 5, 2024), &film);
  const std::int32_t id = loan.ID;
  whenShown(0, [&](DialogHost& host) {
    // The loan button is on the Other tab, so that tab is shown first.
    static_cast<RecordEditorPage*>(host.page())->showTab(RecordEditorPage::TabOther);
    auto* edit = child<QPushButton>(host, "btn15Pujcka");
    EXPECT_TRUE(edit->isEnabled());
    // The record editor opens the loan editor with the record's loan ID and kind -1; the step
    // ticks Returned and confirms.
    whenShown(1, [&](DialogHost& editor) {
      EXPECT_EQ(editor.index(), id);
      EXPECT_EQ(editor.kind(), -1);
      child<QCheckBox>(editor, "check21Vraceno")->click();
      editor.confirmButton()->click();
    });
    edit->click();
    // After the return the record editor shows NE in its lent field and hides the loan button.
    EXPECT_EQ(text(host, "edit15Pujceno"), QStringLiteral("NE"));
    EXPECT_FALSE(edit->isVisible());
    host.closeButton()->click();
  });
  // Opens the record editor on catalogue position 0, the film, with the video kind.
  manager().open("ZaznamAudioVideoKniha", 0, TNMediaItem::kVideo);
  EXPECT_EQ(loans().loan(0).Vraceno, 1);
  // The record editor is closed without confirming, yet the film's lent flag stays cleared because
  // the confirmed loan return already changed it.
  EXPECT_EQ(film.Pujceno, 0) << "the record follows its returned loan, the editor cancelled";
}

}  // namespace
}  // namespace velmora::ui
