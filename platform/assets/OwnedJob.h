#pragma once

#include <memory>

#include "platform/core/Scope.h"
#include "platform/core/ScopeLink.h"

namespace platform {

// Work on its way for an owner scope (a load, a decode). Disposing the owner cancels it and drops its
// handlers at once, so none of the owner's code stays reachable from the loop; the owner counts it as live
// until it ends.
class OwnedJob {
 public:
  virtual ~OwnedJob() = default;

  // Registers the job with its owner; a disposed owner cancels it at once.
  static void attach(const std::shared_ptr<OwnedJob>& job, Scope& owner) {
    std::weak_ptr<OwnedJob> weak = job;
    job->link_ = ScopeLink(
        owner,
        [weak] {
          if (auto j = weak.lock()) {
            j->link_.release();
            j->cancel();
          }
        },
        [weak] {
          auto j = weak.lock();
          return j && !j->cancelled_;
        });
  }

  bool live() const { return !cancelled_ && link_.ownerAlive(); }
  // Ends the job: nothing more runs, the owner forgets it.
  void end() {
    cancel();
    link_.reset();
  }

 protected:
  virtual void dropHandlers() = 0;

 private:
  void cancel() {
    cancelled_ = true;
    dropHandlers();
  }

  ScopeLink link_;
  bool cancelled_ = false;
};

}  // namespace platform
