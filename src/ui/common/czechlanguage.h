#pragma once

class QCoreApplication;

namespace velmora::ui {

// The program speaks Czech whatever the desktop's language: Qt's own texts (standard buttons,
// file dialogs, the context menus of text fields) come from Qt's Czech translations, and dates
// and numbers take Czech formats. False when Qt's Czech translations are not installed: its own
// texts then stay English.
bool useCzechLanguage(QCoreApplication& app);

}  // namespace velmora::ui
