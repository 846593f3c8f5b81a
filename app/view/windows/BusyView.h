#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class Loop;
class TextField;
}  // namespace platform

namespace app {

// A text shown while something is under way. Left open for a minute it reports "操作失败！" and closes
// itself; closing it earlier stops that.
class BusyView : public AbstractWindowsView {
 public:
  static constexpr const char* BUSY_NAME = "busy";
  static constexpr const char* ART = "busy_link";
  static constexpr const char* TIME_OUT_TEXT = "操作失败！";
  static constexpr platform::Millis TIME_OUT_MS = 60000;

  // The loop runs the time-out; without one the window waits until it is closed.
  static std::shared_ptr<BusyView> create(platform::Scope& owner, platform::Loop* loop, const std::string& text,
                                          std::optional<std::vector<int>> codes = std::nullopt);
  explicit BusyView(platform::Scope& owner);
  // A busy window with other flags (a host's).
  BusyView(platform::Scope& owner, bool onlyOne, bool needScaleShow);

  const std::optional<std::vector<int>>& ClearArray() const { return codes_; }
  // Whether the code is one the window waits for (false without a list).
  bool CheckGetResponse(int code) const;
  std::string busyText() const;
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

 protected:
  void InitView() override;
  void GetName() override;
  void Dispose() override;
  void setBusyText(const std::string& text);

 private:
  void startTimeOut(platform::Loop* loop);
  void onTimeOut();

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> busyTxt_;
  std::optional<std::vector<int>> codes_;
};

}  // namespace app
