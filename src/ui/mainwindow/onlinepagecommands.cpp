/*
 * Builds the commands that open the pages "Proxy" and "DoporucitProgram": three menu actions, and
 * a panel beside the catalogue view's tabs that holds a clickable link and its pop-up menu. The
 * constructor creates and wires all of these. addTo then places the actions into the menu bar's
 * Nastavení and Nápověda menus, which it finds by object name. applySettings makes the tick of
 * mnuZobrDoporucit and the link panel follow the stored yes/no setting. Both the menu item and the
 * pop-up's "Skrýt" go through toggleLink, which flips the stored setting and reapplies it, so the
 * tick and the panel always change together.
 */
#include "ui/mainwindow/onlinepagecommands.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "ui/common/linklabel.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {
namespace {

// Each action gets an object name so that code looking actions up by name can find it. The given
// parent owns the action and deletes it.
QAction* namedAction(const QString& text, const char* name, QObject* parent) {
  auto* action = new QAction(text, parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The action after `action` in the menu, or nullptr when it is the last (or absent).
QAction* actionAfter(const QMenu& menu, const QAction* action) {
  const QList<QAction*> actions = menu.actions();
  const qsizetype at = actions.indexOf(action);
  // Example: in a menu [A, B, C], B gives C and C gives nullptr. An action that is not in the menu
  // also gives nullptr, because indexOf returns -1.
  return at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
}

}  // namespace

// link_ and popup_ are built as children of panel_, so panel_ must exist first. This holds because
// the header declares panel_ before them, and members are initialised in declaration order. panel_
// is a child of the view, so the view owns the whole panel.
OnlinePageCommands::OnlinePageCommands(Services services, DialogManager& dialogs,
                                       CatalogueView& view, QObject* parent)
    : QObject(parent),
      services_(services),
      dialogs_(dialogs),
      proxy_(namedAction(QStringLiteral("Proxy server..."), "mnuProxyServer", this)),
      recommend_(namedAction(QStringLiteral("Doporučit program známému..."), "mnuDoporucit", this)),
      showLink_(namedAction(QStringLiteral("Zobrazovat odkaz Doporučit program známému"),
                            "mnuZobrDoporucit", this)),
      panel_(new QWidget(&view)),
      link_(new LinkLabel(QStringLiteral("Doporučit program známému"), panel_)),
      popup_(new QMenu(panel_)) {
  showLink_->setCheckable(true);
  // proxySettingsClosed is emitted as soon as dialogs_.open returns.
  connect(proxy_, &QAction::triggered, this, [this] {
    dialogs_.open("Proxy", 0, 0);
    emit proxySettingsClosed();
  });
  connect(recommend_, &QAction::triggered, this, &OnlinePageCommands::openRecommendation);
  connect(showLink_, &QAction::triggered, this, &OnlinePageCommands::toggleLink);

  panel_->setObjectName(QStringLiteral("p2Doporucit"));
  link_->setObjectName(QStringLiteral("label2doporucit"));
  connect(link_, &LinkLabel::clicked, this, &OnlinePageCommands::openRecommendation);
  popup_->setObjectName(QStringLiteral("popupDoporucit"));
  QAction* open = popup_->addAction(QStringLiteral("Doporučit program známému..."));
  open->setObjectName(QStringLiteral("pmnuDoporucit"));
  connect(open, &QAction::triggered, this, &OnlinePageCommands::openRecommendation);
  QAction* hide = popup_->addAction(QStringLiteral("Skrýt"));
  hide->setObjectName(QStringLiteral("pmnuSkrytDoporucit"));
  connect(hide, &QAction::triggered, this, &OnlinePageCommands::toggleLink);
  // With CustomContextMenu a right click emits customContextMenuRequested with a point in the
  // link's own coordinates, and no default menu appears. The lambda maps that point to screen
  // coordinates for popup.
  link_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(link_, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { popup_->popup(link_->mapToGlobal(at)); });

  auto* layout = new QHBoxLayout(panel_);
  layout->setContentsMargins(8, 0, 8, 0);
  layout->addWidget(link_);
  view.addBesideTabs(panel_);
}

void OnlinePageCommands::addTo(QMenuBar* menuBar) {
  if (auto* settings = menuBar->findChild<QMenu*>(QStringLiteral("mnuNastaveni"))) {
    // Proxy server comes before the sound, the link's item right after it.
    QAction* sound = nullptr;
    // If several items carry the name, the last one wins. If none does, sound stays nullptr.
    for (QAction* item : settings->actions()) {
      if (item->objectName() == QLatin1String("mnuPovolitZvuk")) {
        sound = item;
      }
    }
    // insertAction with nullptr appends. So with no sound item, both actions go to the end of the
    // menu: the proxy item first, then the link's item.
    settings->insertAction(sound, proxy_);
    // Inserting before the item that follows sound places the link's item directly after sound.
    // When sound is the last item, actionAfter gives nullptr and the link's item is appended.
    settings->insertAction(sound != nullptr ? actionAfter(*settings, sound) : nullptr, showLink_);
  }
  if (auto* help = menuBar->findChild<QMenu*>(QStringLiteral("mnuNapoveda"))) {
    help->addAction(recommend_);
  }
}

void OnlinePageCommands::applySettings() {
  // The panel's visibility and its enabled state both follow the setting, so a hidden panel also
  // takes no clicks.
  const bool shown = services_.objects.setup.getYesNo(keys::ZobrazovatOdkazDoporucitProgramZnamemu);
  showLink_->setChecked(shown);
  panel_->setVisible(shown);
  panel_->setEnabled(shown);
}

void OnlinePageCommands::openRecommendation() {
  dialogs_.open("DoporucitProgram", 0, 0);
}

void OnlinePageCommands::toggleLink() {
  TNSetup& setup = services_.objects.setup;
  const bool shown = setup.getYesNo(keys::ZobrazovatOdkazDoporucitProgramZnamemu);
  // Stores 0 when the link was shown and 1 when it was hidden. applySettings then sets the tick
  // and the panel from the stored value, not from the action's own checked state.
  setup.setNumber(keys::ZobrazovatOdkazDoporucitProgramZnamemu, shown ? 0 : 1, TNSetup::YesNo);
  applySettings();
}

}  // namespace velmora::ui
