#pragma once

#include <QAbstractListModel>

namespace velmora {
class TNLookupList;
}

namespace velmora::ui {

// The rows of a list editor: as many as the list held when it was last filled, each showing the
// name the list holds now.
class LookupListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  // list may be nullptr: the list shows no rows then.
  explicit LookupListModel(const TNLookupList* list, QObject* parent = nullptr);

  // Takes the list's entries afresh.
  void fill();
  // The name at row changed.
  void nameChanged(int row);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TNLookupList* list_;
  int rows_ = 0;
};

}  // namespace velmora::ui
