#pragma once

#include <memory>
#include <vector>

#include "app/model/CpgData.h"
#include "app/view/windows/AbstractWindowsView.h"

namespace app {

class EatCardGroup;

// The meld-choice dialog "eatSelectWindow": the 吃 runs the shown card allows, in one row. A click on one
// sends that 吃 answer, raises EAT_SELECT and closes the dialog. Draggable by its "bg"; only one at a time.
class EatSelectWindow : public AbstractWindowsView {
 public:
  static constexpr const char* ART = "eatRequest";
  static constexpr const char* NAME = "eatSelectWindow";

  static std::shared_ptr<EatSelectWindow> create(platform::Scope& owner, std::vector<CpgData> eatCpgDataArr);
  EatSelectWindow(platform::Scope& owner, std::vector<CpgData> eatCpgDataArr);
  ~EatSelectWindow() override;

  const std::shared_ptr<EatCardGroup>& group() const { return _g1; }
  const std::vector<CpgData>& selectArr() const { return _selectArr; }

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;
  void Dispose() override;

 private:
  void onSelectOneGroup();

  std::vector<CpgData> _canEatArr1;
  std::shared_ptr<platform::DisplayObject> eatRequest;
  std::shared_ptr<EatCardGroup> _g1;
  std::vector<CpgData> _selectArr;
};

}  // namespace app
