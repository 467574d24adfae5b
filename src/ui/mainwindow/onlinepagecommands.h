#pragma once

#include <QObject>

#include "ui/common/services.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace velmora::ui {

class CatalogueView;
class DialogManager;
class LinkLabel;

// The ways to the pages "Proxy" and "DoporucitProgram": the menu items mnuProxyServer
// (Nastavení), mnuDoporucit (Nápověda) and mnuZobrDoporucit (Nastavení, the link shown or not),
// and the link label2doporucit in its panel p2Doporucit right of the tab strip, with its pop-up
// menu popupDoporucit.
class OnlinePageCommands final : public QObject {
  Q_OBJECT

 public:
  // The link goes beside the view's tabs.
  OnlinePageCommands(Services services, DialogManager& dialogs, CatalogueView& view,
                     QObject* parent = nullptr);

  // Puts the items into the menus Nastavení and Nápověda, found by name.
  void addTo(QMenuBar* menuBar);
  // Start-up and a change of the settings: the tick and the link follow the setting.
  void applySettings();

  [[nodiscard]] QWidget* linkPanel() const { return panel_; }
  [[nodiscard]] QMenu* linkMenu() const { return popup_; }

 signals:
  // The page "Proxy" closed: the requests may have to go another way now.
  void proxySettingsClosed();

 private:
  void openRecommendation();
  // mnuZobrDoporucit and "Skrýt": inverts ZobrazovatOdkazDoporucitProgramZnamemu.
  void toggleLink();

  Services services_;
  DialogManager& dialogs_;
  QAction* proxy_;
  QAction* recommend_;
  QAction* showLink_;
  QWidget* panel_;
  LinkLabel* link_;
  QMenu* popup_;
};

}  // namespace velmora::ui
