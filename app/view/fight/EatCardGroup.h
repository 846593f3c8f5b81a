#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/model/CpgData.h"
#include "app/view/ScopedView.h"

namespace app {

class JinPaiItem;

// The candidates of the meld-choice dialog in one row, each a meld with a red frame while the pointer is
// over it. A click makes it the selection and raises SELECT_ONE_GROUP on the row.
class EatCardGroup : public ScopedView {
 public:
  static std::shared_ptr<EatCardGroup> create(platform::Scope& owner);
  explicit EatCardGroup(platform::Scope& owner);
  ~EatCardGroup() override;

  // Shows these candidates in their order, one meld width + 1 px apart.
  void update(const std::vector<CpgData>& cpgDataArr);
  // No candidates and no selection.
  void clear();
  // The candidate last clicked.
  const std::optional<CpgData>& curSelectCpgData() const { return _curSelectCpgData; }
  const std::vector<std::shared_ptr<JinPaiItem>>& items() const { return items_; }
  void dispose() override;

 private:
  void onClick(const std::shared_ptr<JinPaiItem>& item);

  std::optional<CpgData> _curSelectCpgData;
  std::vector<std::shared_ptr<JinPaiItem>> items_;
  // The items' listeners, renewed by clear().
  std::unique_ptr<platform::Scope> itemListeners_;
};

}  // namespace app
