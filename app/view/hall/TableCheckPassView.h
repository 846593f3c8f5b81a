#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/view/ScopedView.h"
#include "app/view/hall/JoinRule.h"

namespace platform {
class DisplayObject;
class TextField;
}  // namespace platform

namespace app {

// The table number and password dialog of rooms of player-created tables ("tableCheckPass"): a number
// field that takes digits only, a masked password field, submit and close. Submitting sends the sit-down
// (or alerts), and the dialog closes either way. The password is only ever sent.
class TableCheckPassView : public ScopedView {
 public:
  // Opened for a table and chair (the number field filled in), or with an empty number and chair 0.
  // The dialog's listeners belong to its scope, a child of `owner` (the hall's).
  static std::shared_ptr<TableCheckPassView> create(int ownId, int tableNumber, int chair,
                                                    JoinRule::TableLookup findTable, platform::Scope& owner);
  explicit TableCheckPassView(platform::Scope& owner);
  ~TableCheckPassView() override;

  void submit();
  void close();
  bool closed() const { return closed_; }

  const std::shared_ptr<platform::TextField>& numberField() const { return inputDeskID_; }
  const std::shared_ptr<platform::TextField>& passwordField() const { return password_; }

  void dispose() override;

 private:
  std::string fieldText(const std::shared_ptr<platform::TextField>& field) const;

  int ownId_ = 0;
  int chair_ = 0;
  JoinRule::TableLookup findTable_;
  bool closed_ = false;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> inputDeskID_;
  std::shared_ptr<platform::TextField> password_;
};

}  // namespace app
