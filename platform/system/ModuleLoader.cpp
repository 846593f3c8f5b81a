/*
 * Loads a shared object in loop steps: resolve and open the file, read it chunk by chunk with
 * progress notices, then dlopen it and check its ABI version and entry point. The bytes read serve
 * only the progress and the ELF check; dlopen reads the file itself. One LoadJob, kept alive by
 * the posted callbacks, carries the state from step to step, and a disposed owner ends it silently
 * at the next check.
 */
#include "platform/system/ModuleLoader.h"

#include "platform/core/Log.h"
#include "platform/system/AppFolder.h"

#include <array>
#include <cstring>
#include <dlfcn.h>
#include <fstream>

namespace platform {
namespace {

struct LoadJob {
  Loop& loop;
  ModuleRequest request;
  ModuleLoadCallbacks callbacks;
  // The shared state, not the Scope itself, so cancelled() can still be asked after the Scope is
  // gone.
  std::shared_ptr<ScopeState> owner;
  RegistrationId registration = 0;
  std::filesystem::path file;
  std::ifstream in;
  std::uint64_t total = 0;
  std::uint64_t loaded = 0;
  bool elf = false;
  std::array<char, ModuleLoader::kChunkBytes> buffer{};

  LoadJob(Loop& l, ModuleRequest s, ModuleLoadCallbacks c, std::shared_ptr<ScopeState> o)
      : loop(l), request(std::move(s)), callbacks(std::move(c)), owner(std::move(o)) {}

  bool cancelled() const { return owner->disposed(); }

  void finish() { owner->remove(registration); }

  void fail(const std::string& reason) {
    // Before the callback, so that the handler already finds the scope without this load's
    // registration.
    finish();
    diag("module " + request.address + " not loaded: " + reason);
    if (callbacks.failed) callbacks.failed(reason);
  }
};

void step(const std::shared_ptr<LoadJob>& job);

void openModule(const std::shared_ptr<LoadJob>& job) {
  job->in.close();
  // Judged only after the file was read through; an empty file also ends here, as elf is then
  // still false.
  if (!job->elf) return job->fail("not a shared object");
  dlerror();
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call, and RTLD_LOCAL keeps
  // the module's symbols from objects loaded afterwards.
  void* handle = dlopen(job->file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    return job->fail(error ? error : "dlopen failed");
  }
  const auto* abi = static_cast<const std::uint32_t*>(dlsym(handle, job->request.abiSymbol.c_str()));
  if (abi == nullptr || *abi != job->request.abiVersion) {
    // The text is built before dlclose, because abi points into the module's own memory.
    const std::string found = abi == nullptr ? "none" : std::to_string(*abi);
    dlclose(handle);
    return job->fail("ABI version " + found + ", expected " + std::to_string(job->request.abiVersion));
  }
  void* entry = dlsym(handle, job->request.entrySymbol.c_str());
  if (entry == nullptr) {
    dlclose(handle);
    return job->fail("no entry point " + job->request.entrySymbol);
  }
  job->finish();
  if (job->callbacks.complete) {
    // The handle passes to the LoadedModule here; up to this point each failure has to close it
    // itself.
    job->callbacks.complete(std::make_shared<LoadedModule>(job->loop, job->file, handle, entry));
  } else {
    // Nobody to take it: let it go again at once, nothing of it ran.
    dlclose(handle);
  }
}

void step(const std::shared_ptr<LoadJob>& job) {
  if (job->cancelled()) return;
  job->in.read(job->buffer.data(), static_cast<std::streamsize>(job->buffer.size()));
  // The last chunk is usually short: a 10-byte file read 4 bytes at a time would bring loaded to
  // 4, 8 and 10.
  const auto got = static_cast<std::uint64_t>(job->in.gcount());
  if (job->loaded == 0 && got >= 4)
    job->elf = std::memcmp(job->buffer.data(),
                           "\x7F"
                           "ELF",
                           4) == 0;
  job->loaded += got;
  if (job->in.bad() || (got == 0 && job->loaded < job->total)) return job->fail("read error");
  if (job->callbacks.progress) job->callbacks.progress(job->loaded, job->total);
  // Asked again because the progress handler may have disposed the owner.
  if (job->cancelled()) return;
  if (job->loaded >= job->total || job->in.eof()) {
    job->loop.post([job] {
      if (!job->cancelled()) openModule(job);
    });
  } else {
    job->loop.post([job] { step(job); });
  }
}

}  // namespace

void ModuleLoader::load(const ModuleRequest& request, ModuleLoadCallbacks callbacks, Scope& owner) {
  if (owner.isDisposed()) return;
  auto job = std::make_shared<LoadJob>(loop_, request, std::move(callbacks), owner.state());
  // The registration's callback is empty since the steps ask cancelled() themselves; it marks the
  // load as live in the scope until finish().
  job->registration = owner.add([] {}, {});
  loop_.post([job] {
    if (job->cancelled()) return;
    const std::optional<std::filesystem::path> file = AppFolder::resolve(job->request.address);
    if (!file) return job->fail("the address is not below the application folder");
    job->file = *file;
    std::error_code error;
    job->total = std::filesystem::file_size(job->file, error);
    if (error) return job->fail(error.message());
    job->in.open(job->file, std::ios::binary);
    if (!job->in) return job->fail("cannot open the file");
    step(job);
  });
}

}  // namespace platform
