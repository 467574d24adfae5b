#pragma once

#include <QAbstractListModel>
#include <cstdint>

namespace velmora {
struct TNMediaPujcka;
class TNMediaPujcky;
}  // namespace velmora

namespace velmora::ui {

// The rows of the loans overview for list17Pujcky: one row per entry of the register's overview.
// The delegate reads the loan behind a row when it paints it; the row count changes only
// through reload().
class LoanListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit LoanListModel(TNMediaPujcky& loans, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  // The title, for the keyboard search and assistive tools.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  // Takes the overview's entries as they stand now.
  void reload();

  [[nodiscard]] TNMediaPujcky& loans() const { return loans_; }
  // The register position of the loan a row shows, or -1.
  [[nodiscard]] std::int32_t loanPosition(int row) const;
  // The loan a row shows, or nullptr.
  [[nodiscard]] const TNMediaPujcka* loan(int row) const;

 private:
  TNMediaPujcky& loans_;
  int rows_ = 0;
};

}  // namespace velmora::ui
