#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "ui/dialogs/dialogpage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmora {
struct KontaktField;
}

namespace velmora::ui {

class DatePicker;
class GroupCheckList;

// Page "NovyKontakt": a new contact (index -1) or the contact at the index, on the address
// book's working contact. Every stored field of the contact has its control, named as the
// contact's field table says and limited to the characters the table allows. Confirm reads the
// controls back and stores the working contact; a field the user did not change keeps the bytes
// it had.
class ContactPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit ContactPage(const DialogContext& context);

  [[nodiscard]] PageTexts texts() const override;
  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

 private:
  struct TextControl {
    const KontaktField* field;
    QLineEdit* edit;
    QString shown;
  };

  [[nodiscard]] bool editsContact() const;
  QLineEdit* textField(const char* key);
  QWidget* webField(const char* key, const char* buttonName);
  void showContact();
  void showGroups();
  void readContact();
  void readGroups();
  void editGroups();
  void focusField(QWidget* field);

  QTabWidget* tabs_;
  std::vector<TextControl> texts_;
  QComboBox* gender_;
  DatePicker* birthday_;
  QCheckBox* reminder_;
  QPlainTextEdit* note_;
  GroupCheckList* groups_;
  QString shownNote_;
  QDate shownBirthday_;
  // The identifiers of the groups ticked when the contact was shown.
  std::vector<std::int32_t> shownTicks_;
};

}  // namespace velmora::ui
