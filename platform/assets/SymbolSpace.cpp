/*
 * Resolves symbol names across several packages and makes fresh objects from what it finds. add
 * and remove keep the name index in step with the package list; make and bitmapData go through
 * find, which reads that index and decides what a missing name means. Objects are made with the
 * space's own frame hook table in their context. Disposal is final: later packages are refused and
 * later hooks get id 0.
 */
#include "platform/assets/SymbolSpace.h"

#include <algorithm>

#include "platform/assets/Package.h"
#include "platform/assets/SymbolFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

SymbolSpace::SymbolSpace(Missing missing) : missing_(missing) {}

SymbolSpace::~SymbolSpace() { dispose(); }

void SymbolSpace::add(std::shared_ptr<const Package> package) {
  if (!package) return;
  if (disposed_) {
    diag("package " + package->name() + " not added: its symbol space is disposed");
    return;
  }
  packages_.push_back(std::move(package));
  const auto& p = packages_.back();
  // try_emplace leaves an existing entry alone, which is what lets the package added first win.
  // Found keeps the package beside the bare pointer to its definition.
  for (const std::string& name : p->symbolNames()) index_.try_emplace(name, Found{p, p->symbol(name)});
}

bool SymbolSpace::remove(std::string_view packageName) {
  const auto before = packages_.size();
  std::erase_if(packages_, [&](const auto& p) { return p->name() == packageName; });
  if (packages_.size() == before) return false;
  // Erasing the package's names would not be enough: a name it held may now have to be found in a
  // package added later.
  reindex();
  return true;
}

void SymbolSpace::reindex() {
  index_.clear();
  for (const auto& p : packages_)
    for (const std::string& name : p->symbolNames()) index_.try_emplace(name, Found{p, p->symbol(name)});
}

SymbolSpace::Found SymbolSpace::find(std::string_view name) const {
  auto it = index_.find(std::string(name));
  if (it != index_.end()) return it->second;
  if (missing_ == Missing::Error) throw SymbolNotFound(std::string(name));
  return {};
}

bool SymbolSpace::has(std::string_view name) const { return index_.contains(std::string(name)); }

std::shared_ptr<DisplayObject> SymbolSpace::make(std::string_view name) const {
  // This copy holds the package, even if a frame hook run during the make removes it from the
  // space.
  Found f = find(name);
  if (!f.def) return nullptr;
  return SymbolFactory::make(SymbolContext{f.package, hooks_}, *f.def);
}

std::shared_ptr<BitmapData> SymbolSpace::bitmapData(std::string_view name) const {
  Found f = find(name);
  if (!f.def || f.def->kind != SymbolKind::Bitmap) {
    if (f.def && missing_ == Missing::Error) throw SymbolNotFound(std::string(name), "bitmap");
    return nullptr;
  }
  auto image = f.package->image(f.def->image);
  if (!image) return std::make_shared<BitmapData>(0, 0);
  return std::make_shared<BitmapData>(image->width(), image->height(), image->pixels());
}

std::vector<std::string> SymbolSpace::symbolNames() const {
  std::vector<std::string> names;
  names.reserve(index_.size());
  for (const auto& [n, _] : index_) names.push_back(n);
  std::sort(names.begin(), names.end());
  return names;
}

FrameHookId SymbolSpace::addFrameHook(std::string symbol, int frame, FrameHook fn, Scope* owner) {
  if (disposed_ || (owner && owner->isDisposed())) return 0;
  const FrameHookId id = hooks_->add(std::move(symbol), frame, std::move(fn));
  if (owner && id != 0) {
    // The owner may outlive the space, so its callbacks hold the table weakly and do nothing once
    // it is gone.
    std::weak_ptr<FrameHooks> table = hooks_;
    owner->add(
        [table, id] {
          if (auto t = table.lock()) t->remove(id);
        },
        [table, id] {
          auto t = table.lock();
          return t && t->contains(id);
        });
  }
  return id;
}

bool SymbolSpace::removeFrameHook(FrameHookId id) { return hooks_->remove(id); }

void SymbolSpace::dispose() {
  if (disposed_) return;
  // Set before anything is released, so a dispose or add called from the clearing below returns at
  // once.
  disposed_ = true;
  hooks_->clear();
  index_.clear();
  packages_.clear();
}

}  // namespace platform
