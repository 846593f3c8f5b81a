#pragma once

#include <memory>
#include <string>

#include "app/event/Events.h"
#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class Bitmap;
class BitmapData;
class Loop;
}  // namespace platform

namespace app {

// The problem report "admitBugView": the screen picture shown small and a description, posted with the
// picture to the web service's add_feedback. While the post is pending its buttons take no input; the reply
// alerts, closes the busy window and the report; a reply after the report was closed only closes the busy
// window. Several reports may be open.
//
// The senders of the automatic reports are static: the table calls them without a window (FeedbackReport
// has the endpoint and the settings).
class AdmitButView : public AbstractWindowsView {
 public:
  static constexpr const char* NAME = "admitBugView";
  static constexpr const char* ART = "admitBug";
  static constexpr const char* DEBUG_SEND_BUG = Events::DEBUG_SEND_BUG;
  // A description shorter than this (characters above U+00FF count 2) is refused.
  static constexpr unsigned MIN_LENGTH = 10;
  static constexpr int SUBMIT_DELAY_MS = 500;
  // The picture's JPEG quality: the encoder's default, ours to choose.
  static constexpr int JPEG_QUALITY = 80;
  static constexpr const char* TOO_SHORT = "详细描述长度不够，不能提交！";
  static constexpr const char* SUBMITTING = "正在提交..";
  static constexpr const char* REFUSED = "网站维护中，提交失败!";
  static constexpr const char* FAILED = "网站维护中，提交失败!!";

  // The loop runs the delay before the post (without one the post goes out at once).
  static std::shared_ptr<AdmitButView> create(platform::Scope& owner, platform::Loop* loop,
                                              std::shared_ptr<platform::BitmapData> btp);
  AdmitButView(platform::Scope& owner, platform::Loop* loop, std::shared_ptr<platform::BitmapData> btp);
  ~AdmitButView() override;

  // An automatic report with value as its content.
  static void debugSendBug(const std::string& value, const std::string& title, int type);
  // An automatic report with value followed by the hand's messages (getFightStr) as its content.
  static void debugAllFight(const std::string& value, const std::string& title, int type);
  // The hand's received and sent game messages as text.
  static std::string getFightStr();
  // The alert of an accepted report: its link opens the reports' page under the web base address.
  static std::string successText(const std::string& baseUrl);

  bool isSubmitting() const { return submitting_; }
  const std::shared_ptr<platform::DisplayObject>& art() const { return admitBug_; }
  const std::shared_ptr<platform::Bitmap>& picture() const { return picture_; }

  int bitmapw = 580;
  int bitmaph = 200;

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;
  void Dispose() override;

 private:
  void onSubmit();
  void setButtonsEnabled(bool enabled);
  void post();
  // The reply's alert (or none), then the busy window and this window close.
  void finish(const std::string& alert);

  platform::Loop* loop_;
  std::shared_ptr<platform::BitmapData> _btp;
  std::shared_ptr<platform::DisplayObject> admitBug_;
  std::shared_ptr<platform::Bitmap> picture_;
  std::shared_ptr<platform::DisplayObject> cancelBtn_;
  std::shared_ptr<platform::DisplayObject> admitBtn_;
  std::shared_ptr<platform::DisplayObject> inputTxt_;
  bool submitting_ = false;
};

}  // namespace app
