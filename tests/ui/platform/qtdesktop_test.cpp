/*
 * Checks which addresses and files QtDesktop hands to QDesktopServices. UrlCatcher registers
 * itself as the handler for every scheme the cases use, so an address that is handed over lands in
 * its list instead of reaching the desktop. Each test compares both the return value and how many
 * addresses arrived. The address cases run as a parameterised suite, and the file test works in a
 * temporary folder.
 */
#include "platform/qtdesktop.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <fstream>

#include "support/tempdir.h"

namespace velmora::platform {
namespace {

// Takes the addresses QDesktopServices would hand to the desktop, for every scheme tried here.
class UrlCatcher final : public QObject {
  Q_OBJECT

 public:
  // Every scheme that appears in the address cases, refused ones included, so a refused address
  // that got through would still be counted.
  static constexpr const char* kSchemes[] = {"http",       "https", "mailto", "file",
                                             "javascript", "ftp",   "data"};
  UrlCatcher() {
    for (const char* scheme : kSchemes) {
      // Qt finds the slot by the name given here, so take must remain a slot that takes a QUrl.
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "take");
    }
  }
  // Unregisters each scheme so the next test's catcher starts alone.
  ~UrlCatcher() override {
    for (const char* scheme : kSchemes) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }
  QList<QUrl> taken;

 public slots:
  void take(const QUrl& url) { taken << url; }
};

struct AddressCase {
  const char* address;
  bool handedOver;
};

// Lets gtest print a case as just its address in failure messages.
void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << '"' << c.address << '"';
}

class QtDesktopAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(QtDesktopAddressTest, HandsOverOnlyWebAndMailAddresses) {
  UrlCatcher catcher;
  QtDesktop desktop;
  // Both checks are needed: a true return with no caught address fails, and so does the reverse.
  EXPECT_EQ(desktop.openAddress(GetParam().address), GetParam().handedOver);
  EXPECT_EQ(catcher.taken.size(), GetParam().handedOver ? 1 : 0);
}

// Spaces around an http address and an upper-case scheme are still handed over. A leading space
// does not let a file address through. An http address without a host, and a mailto with nothing
// after it, are refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, QtDesktopAddressTest,
    ::testing::Values(
        AddressCase{"http://www.orvanta.cz/velmora/?rf=1", true},
        AddressCase{"https://www.google.com/search?hl=cs&q=a+b%2F%E8&lr=", true},
        AddressCase{"HTTPS://Example.com/a b", true}, AddressCase{"  http://example.com/  ", true},
        AddressCase{"mailto:jana@example.com", true}, AddressCase{"file:///etc/passwd", false},
        AddressCase{" file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
        AddressCase{"ftp://example.com/", false}, AddressCase{"data:text/html,<b>x</b>", false},
        AddressCase{"http:///etc/passwd", false}, AddressCase{"/etc/passwd", false},
        AddressCase{"mailto:", false}, AddressCase{"", false}));

TEST(QtDesktop, OpensOnlyAFileThatExists) {
  UrlCatcher catcher;
  QtDesktop desktop;
  test::TempDir dir;
  EXPECT_FALSE(desktop.openFile(dir / "missing.jpg"));
  EXPECT_FALSE(desktop.openFile(dir.path())) << "a folder is not a file";
  EXPECT_TRUE(catcher.taken.isEmpty());

  // Writes one byte so that the file exists; only now may openFile succeed.
  std::ofstream(dir / "obal.jpg") << "x";
  EXPECT_TRUE(desktop.openFile(dir / "obal.jpg"));
  ASSERT_EQ(catcher.taken.size(), 1);
  // The handed-over address is a local-file URL naming exactly that path.
  EXPECT_EQ(catcher.taken[0].toLocalFile().toStdString(), (dir / "obal.jpg").string());
}

}  // namespace
}  // namespace velmora::platform

#include "qtdesktop_test.moc"
