#include "application/model/single/LoaderManager.h"

namespace application {

void LoaderManager::loadData(std::shared_ptr<LoadData> entry) {
  if (!entry || !entry->_loader) {
    return;
  }
  list_.push_back(std::move(entry));
  if (list_.size() == 1) {
    startHead();
  }
}

void LoaderManager::startHead() {
  if (list_.empty()) {
    return;
  }
  const auto& head = list_.front();
  const LoadData* entry = head.get();
  head->_loader->load(
      head->_address, {}, [this, entry](std::vector<std::uint8_t>) { headEnded(entry); },
      [this, entry](const std::string&) { headEnded(entry); });
}

void LoaderManager::headEnded(const LoadData* entry) {
  if (list_.empty() || list_.front().get() != entry) {
    return;
  }
  // The entry's own loader is reporting: it is kept until the next entry ends, never destroyed inside its
  // own notice.
  retired_ = std::move(list_.front());
  list_.pop_front();
  startHead();
}

void LoaderManager::dispose() {
  for (const auto& entry : list_) {
    entry->_loader->cancel();
  }
  list_.clear();
  dropInstance(this);
}

}  // namespace application
