#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/model/single/Singleton.h"
#include "platform/assets/FileLoader.h"

namespace application {

// One entry of the loader list: an address and a loader of its own, owned by the scope it is made with.
struct LoadData {
  LoadData(platform::Loop& loop, platform::Scope& owner, std::string address)
      : _loader(std::make_unique<platform::FileLoader>(loop, owner)), _address(std::move(address)) {}

  std::unique_ptr<platform::FileLoader> _loader;
  std::string _address;
};

// A loader list that loads one entry at a time, in order: when the head completes or fails it is dropped and
// the next one starts.
class LoaderManager : public app::Singleton<LoaderManager> {
 public:
  explicit LoaderManager(Token) {}

  // Appends the entry and starts it when nothing is loading.
  void loadData(std::shared_ptr<LoadData> entry);
  std::size_t pending() const { return list_.size(); }
  // Empties the list and forgets the instance: the next instance() makes a new one.
  void dispose();

 private:
  void startHead();
  void headEnded(const LoadData* entry);

  std::deque<std::shared_ptr<LoadData>> list_;
  std::shared_ptr<LoadData> retired_;
};

}  // namespace application
