#pragma once

#include <QWidget>

class QLabel;

namespace velmora {
class TNGlobal;
}

namespace velmora::ui {

// The panels of the main window's status bar, left to right: the status text (labelStatusText),
// the current action (labelStatusAkce with its picture imgStatusAkce), the version
// (labelStatusVerze) and the online state (labelStatusOnline with imgStatusOnline, and the
// update marker labelStatusOnlineUpdate). A hidden
// panel keeps a 6-pixel stub.
class StatusPanels final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHiddenWidth = 6;
  // Where a panel's text starts with a picture in front of it, and without one.
  static constexpr int kTextLeftWithIcon = 26;
  static constexpr int kTextLeft = 6;
  // Room right of the text in a panel with a picture.
  static constexpr int kRoomAfterText = 15;

  explicit StatusPanels(const TNGlobal& global, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* actionPanel() const;
  [[nodiscard]] QWidget* versionPanel() const;
  [[nodiscard]] QWidget* onlinePanel() const;

 public slots:
  void setStatusText(const QString& text);
  // The current action: with an index of the action pictures the picture stands in front of
  // the text; with -1 (or an index the list lacks) the text stands alone. Hidden, the panel
  // shrinks to its stub.
  void setAction(const QString& text, int iconIndex, bool visible);
  void setVersionVisible(bool visible);
  // "Připojeno" or "Nepřipojeno" with the matching picture.
  void setOnline(bool connected, bool visible = true);
  // "*" at the end of the online panel (labelStatusOnlineUpdate) while update data is fetched.
  void setUpdateMarker(bool visible);

 private:
  class Panel;

  QLabel* statusText_;
  Panel* action_;
  Panel* version_;
  Panel* online_;
  QLabel* updateMarker_;
  bool onlineVisible_ = true;
  QString versionText_;  // "Verze 1.08"
};

}  // namespace velmora::ui
