#pragma once

#include <functional>
#include <string>
#include <vector>

namespace application {

// How the lobby and a web page that hosts it call each other. This platform has no hosting page: the one
// implementation, NoPageBridge, reports none, so no callback is ever registered or called.
class PageBridge {
 public:
  using Callback = std::function<void(const std::vector<std::string>& arguments)>;

  virtual ~PageBridge() = default;
  // Whether a hosting page offers a bridge.
  virtual bool available() const = 0;
  // Lets the page call the callback by that name.
  virtual void addCallback(const std::string& name, Callback callback) = 0;
  // Calls the page's function of that name without arguments.
  virtual void call(const std::string& name) = 0;
};

class NoPageBridge : public PageBridge {
 public:
  bool available() const override { return false; }
  void addCallback(const std::string&, Callback) override {}
  void call(const std::string&) override {}
};

}  // namespace application
