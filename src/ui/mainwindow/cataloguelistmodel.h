#pragma once

#include <QAbstractListModel>
#include <cstdint>

#include "core/catalogue/recordspan.h"

namespace velmora {
struct AppObjects;
class TNMediaItem;
class TNMediaList;
class TNSetup;
class TNSloupce;
struct TNFiltr;
}  // namespace velmora

namespace velmora::ui {

// The rows of the active catalogue tab for list2Seznam: one empty row per entry. Nothing is
// prepared per row; the delegate reads the record behind a row when it paints it. The row count
// changes only through reload(), so the view never sees a tab change under it.
class CatalogueListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit CatalogueListModel(AppObjects& objects, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  // Takes the active tab's entries as they stand now.
  void reload();

  // The view type of the setting TypZobrazeniSloupcu, within 0 to 3.
  [[nodiscard]] static int viewType(const TNSetup& setup);

  [[nodiscard]] AppObjects& objects() const { return objects_; }
  [[nodiscard]] TNMediaList& catalogue() const;
  [[nodiscard]] int activeTabIndex() const;
  [[nodiscard]] TNFiltr& activeTab() const;
  // The column set of the current view type.
  [[nodiscard]] TNSloupce& columns() const;
  [[nodiscard]] RecordSpan records() const;

  // The catalogue position of the record a row shows, or -1 when the row is outside the tab or
  // its entry no longer matches the record there.
  [[nodiscard]] std::int32_t recordPosition(int row) const;
  // The record a row shows, or nullptr.
  [[nodiscard]] TNMediaItem* record(int row) const;

 private:
  AppObjects& objects_;
  int rows_ = 0;
};

}  // namespace velmora::ui
