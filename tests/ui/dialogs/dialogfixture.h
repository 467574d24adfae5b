#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "support/testprogram.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/dialogs/standardpages.h"
#include "ui/support/dialogwatchdog.h"

namespace velmora::ui::testing_support {

// How the probe page behaves, and what the host asked of it.
struct ProbeScript {
  bool prepares = true;
  bool stores = true;
  bool cancels = true;
  int storeCalls = 0;
  int cancelCalls = 0;
  int shownCalls = 0;
};

// A page of every text control class. Its store refuses an empty edit99Text the way the
// program's pages refuse a missing field.
class ProbePage final : public DialogPage {
 public:
  ProbePage(const DialogContext& context, ProbeScript& script)
      : DialogPage(context), script_(script) {
    auto* layout = new QVBoxLayout(this);
    text = add<QLineEdit>(layout, "edit99Text");
    password = add<QLineEdit>(layout, "edit99Heslo");
    password->setEchoMode(QLineEdit::Password);
    combo = add<QComboBox>(layout, "combo99Vyber");
    combo->setEditable(true);
    memo = add<QPlainTextEdit>(layout, "memo99Poznamka");
    spin = add<QSpinBox>(layout, "spin99Pocet");
    spin->setRange(0, 999999);
    date = add<QDateEdit>(layout, "date99Datum");
  }

  bool prepare() override { return script_.prepares; }
  void showing() override {
    ++script_.shownCalls;
    text->setFocus();
  }
  bool store() override {
    ++script_.storeCalls;
    if (text->text().isEmpty()) {
      context().services.messages.error("Chyba", "Vyplňte text!");
      text->setFocus();
      return false;
    }
    return script_.stores;
  }
  bool mayCancel() override {
    ++script_.cancelCalls;
    return script_.cancels;
  }
  using DialogPage::closeDialog;

  QLineEdit* text;
  QLineEdit* password;
  QComboBox* combo;
  QPlainTextEdit* memo;
  QSpinBox* spin;
  QDateEdit* date;

 private:
  template <typename Control>
  Control* add(QVBoxLayout* layout, const char* name) {
    auto* control = new Control;
    control->setObjectName(QString::fromLatin1(name));
    layout->addWidget(control);
    return control;
  }

  ProbeScript& script_;
};

// The program's objects, a stand-in main window, and a dialog manager over the program's pages
// plus the probe page "Zkouska". Modal dialogs are driven from inside their loops (whenShown);
// a watchdog closes any dialog a failed test left open.
class DialogFixture : public ::testing::Test, protected test::TestSeams {
 protected:
  static constexpr const char* kProbe = "Zkouska";

  DialogFixture();
  ~DialogFixture() override;

  // The probe's row; a test may change it before the first manager() call.
  DialogPageRow& probeRow() { return probeRow_; }
  // Shows the probe page under another page's row.
  void probeAs(std::string_view pageName);
  // Builds a page with this creator instead of its own class.
  void setPage(std::string_view pageName, DialogPageCreator creator);
  DialogManager& manager();

  // Runs `step` from inside the modal loop of the dialog in `slot`, once it is shown.
  void whenShown(int slot, std::function<void(DialogHost&)> step);

  template <typename T>
  static T* child(const QWidget& root, const char* name) {
    auto* found = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static ProbePage& probe(DialogHost& host) { return *static_cast<ProbePage*>(host.page()); }

  // Every text and field of the window shows whole at the desktop's font.
  static void expectNothingClipped(const QWidget& window);
  // Types text key by key into a field, as the keyboard would.
  static void typeText(QWidget* field, const QString& text);

  test::TestProgramObjects program{*this};
  AppObjects& objects = program.objects;
  AppShell& shell = program.shell;
  ProbeScript script;
  WindowPlacement placement;  // what the main window reports when settings are saved
  QWidget mainWindow;

 private:
  DialogPageRow probeRow_;
  DialogPageRegistry pages_ = standardDialogPages();
  QObject timers_;
  std::unique_ptr<DialogManager> manager_;
  test::DialogWatchdog watchdog_{[this] { return manager_.get(); }};
};

}  // namespace velmora::ui::testing_support
