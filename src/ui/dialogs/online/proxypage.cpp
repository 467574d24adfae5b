/*
 * Shows and stores the proxy settings of the setup, and enables the address and credential fields
 * according to the two check boxes. showing() copies the setup's values into the fields and
 * store() writes them back, converting between code page 1250 and QString. Automatic detection
 * runs online::detectProxy in RequestProgress with a snapshot of the system proxy and a
 * DetectionAside store, so only the found proxy reaches the setup, and only after the run reported
 * success; the fields then take the found host and port. The connection test builds ProxySettings
 * from the fields as they are shown, stores nothing, and reports whether the connection works.
 */
#include "ui/dialogs/online/proxypage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/online/proxy.h"
#include "core/online/service.h"
#include "ui/common/requestprogress.h"
#include "ui/common/text.h"
#include "ui/dialogs/pagefields.h"

namespace velmora::ui {
namespace {

// Host, port, user and password all share this limit of 255 characters.
constexpr int kFieldLength = 255;

// Every text field of the page gets the same length limit and the code page 1250 guard through
// textField.
QLineEdit* field(const char* name) {
  return textField(name, kFieldLength);
}

// Takes the font by value, so the widget's own font changes only when the caller sets the returned
// copy.
QFont bold(QFont font) {
  font.setBold(true);
  return font;
}

// The system's proxy as it was when the button was pressed, for the request's thread.
class SystemProxyAtClick final : public online::SystemProxy {
 public:
  // Holds a copy of the setting taken on the GUI thread; the worker is given only this copy, and
  // current() answers the same value however often it is asked.
  explicit SystemProxyAtClick(online::SystemProxySetting setting) : setting_(std::move(setting)) {}
  [[nodiscard]] online::SystemProxySetting current() const override { return setting_; }

 private:
  online::SystemProxySetting setting_;
};

// What the page's detection writes, kept aside on the request's thread: the page takes it into
// the settings once the detection has ended, and not at all after Zrušit.
class DetectionAside final : public online::ProxySettingsStore {
 public:
  // Starts from the proxy values stored so far. setProxy changes only this copy, so whatever
  // detectProxy sets as the proxy is dropped when detectAutomatically returns.
  explicit DetectionAside(online::ProxyValues proxy) : proxy_(std::move(proxy)) {}
  [[nodiscard]] online::ProxyValues proxy() const override { return proxy_; }
  void setProxy(const online::ProxyValues& values) override { proxy_ = values; }
  [[nodiscard]] online::FoundProxy found() const override {
    return found_.value_or(online::FoundProxy{});
  }
  // found_ stays empty until detectProxy calls setFound. foundIfAny therefore tells the page
  // whether anything was found at all, while found() meanwhile answers a default FoundProxy.
  void setFound(const online::FoundProxy& found) override { found_ = found; }
  [[nodiscard]] const std::optional<online::FoundProxy>& foundIfAny() const { return found_; }

 private:
  online::ProxyValues proxy_;
  std::optional<online::FoundProxy> found_;
};

}  // namespace

ProxyPage::ProxyPage(const DialogContext& context, const online::SystemProxy& systemProxy)
    : DialogPage(context),
      systemProxy_(systemProxy),
      useProxy_(new QCheckBox(QStringLiteral("Používat Proxy server"))),
      host_(field("editProxyHost")),
      port_(field("editProxyPort")),
      authenticate_(new QCheckBox(QStringLiteral("Používat ověření uživatele"))),
      user_(field("editProxyUser")),
      password_(field("editProxyPass")),
      detect_(new QPushButton(QStringLiteral("Zjistit nastavení proxy serveru automaticky"))),
      test_(new QPushButton(QStringLiteral("Ověřit správnost nastavení připojení"))) {
  useProxy_->setObjectName(QStringLiteral("checkPouzivatProxy"));
  authenticate_->setObjectName(QStringLiteral("checkPouzivatOvereniProxy"));
  hostLabel_ = buddyLabel(QStringLiteral("Adresa serveru:"), "labelProxyHost", host_);
  portLabel_ = buddyLabel(QStringLiteral("Port:"), "labelProxyPort", port_);
  userLabel_ = buddyLabel(QStringLiteral("Uživatelské jméno:"), "labelProxyUser", user_);
  passwordLabel_ = buddyLabel(QStringLiteral("Heslo:"), "labelProxyPass", password_);
  // Shown as stars; a password field never gives its text to the clipboard.
  password_->setEchoMode(QLineEdit::Password);
  // Character 42 is '*', the mask shown in place of each typed character.
  password_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  detect_->setObjectName(QStringLiteral("btnAutoProxy"));
  auto* testHeading = new QLabel(QStringLiteral("Ověření nastavení připojení:"));
  testHeading->setObjectName(QStringLiteral("labelNastaveniProxy"));
  // Both the heading and the test button are drawn in bold, through copies of their own fonts.
  testHeading->setFont(bold(testHeading->font()));
  test_->setObjectName(QStringLiteral("btnNastaveniProxy"));
  test_->setFont(bold(test_->font()));

  // A click, the space key or a change from the code: the rule follows the boxes.
  connect(useProxy_, &QCheckBox::toggled, this, &ProxyPage::applyEnablingRule);
  connect(authenticate_, &QCheckBox::toggled, this, &ProxyPage::applyEnablingRule);
  // Both handlers read the locals their worker fills right after RequestProgress::run returns, so
  // the worker has ended by then.
  connect(detect_, &QPushButton::clicked, this, &ProxyPage::detectAutomatically);
  connect(test_, &QPushButton::clicked, this, &ProxyPage::testSettings);

  // Column 0 stays empty but 16 pixels wide, so everything that depends on the first box sits
  // indented under it; column 2 takes all extra width.
  auto* grid = new QGridLayout;
  grid->setColumnMinimumWidth(0, 16);
  grid->addWidget(useProxy_, 0, 0, 1, 3);
  grid->addWidget(hostLabel_, 1, 1);
  grid->addWidget(host_, 1, 2);
  grid->addWidget(portLabel_, 2, 1);
  grid->addWidget(port_, 2, 2);
  grid->addWidget(authenticate_, 3, 1, 1, 2);
  grid->addWidget(userLabel_, 4, 1);
  grid->addWidget(user_, 4, 2);
  grid->addWidget(passwordLabel_, 5, 1);
  grid->addWidget(password_, 5, 2);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(grid);
  layout->addWidget(detect_);
  layout->addSpacing(8);
  layout->addWidget(testHeading);
  layout->addWidget(test_);
  layout->addStretch(1);
  // Both boxes are still unchecked here, so every field except the first box starts disabled until
  // showing() loads the setup.
  applyEnablingRule();
}

// Replaces whatever the fields hold with the six stored values, dropping edits that were never
// stored.
void ProxyPage::showing() {
  const TNSetup& setup = context().setup();
  useProxy_->setChecked(setup.getYesNo(keys::Proxy_Pouzivat));
  host_->setText(fromCp1250(setup.getText(keys::Proxy_Host)));
  port_->setText(fromCp1250(setup.getText(keys::Proxy_Port)));
  user_->setText(fromCp1250(setup.getText(keys::Proxy_User)));
  password_->setText(fromCp1250(setup.getText(keys::Proxy_Pass)));
  authenticate_->setChecked(setup.getYesNo(keys::Proxy_Overovat));
  // toggled fires only when a box actually changes, so the rule is applied once more for the case
  // where both boxes already matched the stored state.
  applyEnablingRule();
  useProxy_->setFocus();
}

// Writes all six values as the fields hold them and always returns true; the port is kept as text,
// exactly as typed.
bool ProxyPage::store() {
  TNSetup& setup = context().setup();
  // Check boxes are stored as 1 or 0 with the YesNo kind.
  setup.setNumber(keys::Proxy_Pouzivat, useProxy_->isChecked() ? 1 : 0, TNSetup::YesNo);
  setup.setNumber(keys::Proxy_Overovat, authenticate_->isChecked() ? 1 : 0, TNSetup::YesNo);
  setup.setText(keys::Proxy_Host, toCp1250(host_->text()).view(), TNSetup::Text);
  setup.setText(keys::Proxy_Port, toCp1250(port_->text()).view(), TNSetup::Text);
  setup.setText(keys::Proxy_User, toCp1250(user_->text()).view(), TNSetup::Text);
  setup.setText(keys::Proxy_Pass, toCp1250(password_->text()).view(), TNSetup::Text);
  return true;
}

// With the proxy off, even the authentication box is disabled; user and password need both boxes
// checked. Example: proxy on and authentication off enables host, port and the box, and leaves
// user and password disabled. Disabled fields keep their text, and store() still writes it.
void ProxyPage::applyEnablingRule() {
  const bool proxy = useProxy_->isChecked();
  const bool credentials = proxy && authenticate_->isChecked();
  for (QWidget* widget : {static_cast<QWidget*>(hostLabel_), static_cast<QWidget*>(host_),
                          static_cast<QWidget*>(portLabel_), static_cast<QWidget*>(port_),
                          static_cast<QWidget*>(authenticate_)}) {
    widget->setEnabled(proxy);
  }
  for (QWidget* widget :
       {static_cast<QWidget*>(userLabel_), static_cast<QWidget*>(user_),
        static_cast<QWidget*>(passwordLabel_), static_cast<QWidget*>(password_)}) {
    widget->setEnabled(credentials);
  }
}

// The system proxy is read once here, on the GUI thread; the probe's address is derived from the
// setup's service base address.
void ProxyPage::detectAutomatically() {
  TNSetup& setup = context().setup();
  online::SetupProxyStore store(setup);
  online::ProxyTest probe(online::proxyTestAddress(online::serviceBaseAddress(setup)));
  const SystemProxyAtClick system(systemProxy_.current());
  DetectionAside aside(store.proxy());
  // Keeps kNoProxyFound unless the worker assigns a result.
  int found = online::kNoProxyFound;
  if (!RequestProgress::run(this, QStringLiteral("Zjišťuji nastavení proxy serveru..."),
                            [&](const std::atomic<bool>& stop) {
                              // The probe is handed this run's stop flag.
                              probe.stop = &stop;
                              // Only the user's confirmation stores what was found.
                              found = online::detectProxy(probe, true, false, system, aside);
                            })) {
    // When run reports false, nothing found is taken into the setup and the fields stay as they
    // were.
    return;
  }
  // Only the found proxy passes from aside to the setup, through store; the proxy values
  // detectProxy may have set on aside are dropped here.
  if (aside.foundIfAny()) {
    store.setFound(*aside.foundIfAny());
  }
  MessageService& messages = context().services.messages;
  // An untested proxy and a working one are treated alike: the proxy is switched on,
  // authentication off, and only host and port are taken from what was found.
  if (found == online::kProxyUntested || found == online::kProxyWorks) {
    useProxy_->setChecked(true);
    authenticate_->setChecked(false);
    // Called explicitly as well, because toggled fires only when a box actually changes state.
    applyEnablingRule();
    // Read back through store, which now holds what setFound gave it.
    const online::FoundProxy proxy = store.found();
    host_->setText(fromCp1250(proxy.host));
    port_->setText(fromCp1250(proxy.port));
    messages.show("Hotovo",
                  "Nastavení proxy serveru bylo úspěšně zjištěno a nastaveno.\nNyní otestujte "
                  "správnost nastavení.",
                  MessageIcon::None, MessageButtons::Ok);
    return;
  }
  // Every other result, kDirectWorks included, unchecks both boxes; the message only tells
  // kDirectWorks apart from the rest.
  useProxy_->setChecked(false);
  authenticate_->setChecked(false);
  applyEnablingRule();
  messages.show("Nenastaveno",
                found == online::kDirectWorks
                    ? "Není potřeba nastavovat proxy server, protože spojení se vzdáleným "
                      "serverem lze navázat bez něho."
                    : "Nastavení proxy serveru nebylo nalezeno.\nProxy server pravděpodobně není "
                      "potřeba nastavovat.",
                MessageIcon::None, MessageButtons::Ok);
}

// Tests what the fields show now, whether stored or not, and writes nothing to the setup; the
// texts are converted to code page 1250 as store() would write them.
void ProxyPage::testSettings() {
  online::ProxySettings proxy;
  proxy.use = useProxy_->isChecked();
  proxy.host = toCp1250(host_->text()).str();
  proxy.port = toCp1250(port_->text()).str();
  proxy.authenticate = authenticate_->isChecked();
  proxy.user = toCp1250(user_->text()).str();
  proxy.password = toCp1250(password_->text()).str();
  // The probe's address is derived from the setup's service base address, the same way as in
  // detection.
  online::ProxyTest probe(online::proxyTestAddress(online::serviceBaseAddress(context().setup())));
  bool works = false;
  if (!RequestProgress::run(this, QStringLiteral("Ověřuji spojení se serverem..."),
                            [&](const std::atomic<bool>& stop) {
                              probe.stop = &stop;
                              works = online::testConnection(probe, proxy);
                            })) {
    // When run reports false, no message is shown.
    return;
  }
  MessageService& messages = context().services.messages;
  if (works) {
    messages.show("Úspěšné spojení",
                  "Spojení proběhlo úspěšně.\nUložte nastavení proxy serveru a pokračujte v "
                  "práci.",
                  MessageIcon::None, MessageButtons::Ok);
  } else {
    messages.show("Chyba",
                  "Spojení se serverem se nepodařilo navázat.\nOvěřte, zda je počítač skutečně "
                  "připojen k internetu, případně změňte nastavení proxy serveru.",
                  MessageIcon::None, MessageButtons::Ok);
  }
}

}  // namespace velmora::ui
