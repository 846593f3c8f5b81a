#pragma once

#include <memory>
#include <string>

#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class TextField;
}

namespace app {

// A text with an OK button that closes the window. Draggable by its background, scales in, needs the mask.
class AlertView : public AbstractWindowsView {
 public:
  static constexpr const char* ART = "alert_link";
  // The sizes the alert's text box (540 x 150) shows whole lines of: server mark-up is held to them.
  static constexpr int MIN_FONT_SIZE = 12;
  static constexpr int MAX_FONT_SIZE = 48;
  // How far above the OK button a text that would reach it is cut: the alert stays the size of its art.
  static constexpr double TEXT_GAP = 8;
  // Without an OK button to stop at, the tallest text shown.
  static constexpr double MAX_TEXT_HEIGHT = 170;

  static std::shared_ptr<AlertView> create(platform::Scope& owner, const std::string& text);
  explicit AlertView(platform::Scope& owner);

  // The mark-up the text field shows for a text: the server's mark-up converted.
  static std::string displayText(const std::string& text);
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }
  // The text as it was given.
  const std::string& alertText() const { return text_; }

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;
  void Dispose() override;
  // Sets the text and places the buttons.
  virtual void showText(const std::string& text);
  // The mark-up the text field shows for a text (a host's alert converts it with its own settings).
  virtual std::string shownText(const std::string& text) const { return displayText(text); }
  virtual void onOk();

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> alertTxt_;
  std::shared_ptr<platform::DisplayObject> btnOk_;
  std::shared_ptr<platform::DisplayObject> btnCancel_;

 private:
  std::string text_;
};

}  // namespace app
