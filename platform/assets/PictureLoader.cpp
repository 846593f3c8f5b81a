/*
 * Runs picture work as a job tied to an owner scope. Both entry points go through run(), which
 * attaches the job, posts it to the loop and checks again that it is live before working. Reading
 * and decoding then happen inside that one posted call, which ends in either done() or fail().
 * Both of these end the job before calling out.
 */
#include "platform/assets/PictureLoader.h"

#include <fstream>
#include <iterator>

#include "platform/assets/LocalAddress.h"
#include "platform/assets/OwnedJob.h"
#include "platform/assets/PictureDecoder.h"
#include "platform/core/Loop.h"
#include "platform/display/BitmapData.h"

namespace platform {

namespace {

// 67,108,864 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;

// One picture on its way.
struct Pending : OwnedJob {
  PictureLoader::Done onDone;
  PictureLoader::Failed onFailed;

  void done(std::shared_ptr<BitmapData> picture) {
    // The handler is moved out first because end() clears both handlers. Calling it last means it
    // runs when the job is already detached from its owner.
    auto d = std::move(onDone);
    end();
    if (d) d(std::move(picture));
  }
  void fail(const std::string& why) {
    auto f = std::move(onFailed);
    end();
    if (f) f(why);
  }
  // Reached both when the owner is disposed and from end(); releases whatever the handlers
  // captured.
  void dropHandlers() override {
    onDone = nullptr;
    onFailed = nullptr;
  }
};

void run(Loop& loop, Scope& owner, PictureLoader::Done onDone, PictureLoader::Failed onFailed,
         std::function<void(Pending&)> work) {
  auto p = std::make_shared<Pending>();
  p->onDone = std::move(onDone);
  p->onFailed = std::move(onFailed);
  OwnedJob::attach(p, owner);
  // An owner already disposed has cancelled the job during attach, so nothing is posted and
  // neither handler is called.
  if (!p->live()) return;
  // The posted closure keeps the job alive, as the owner's link holds it only weakly. The second
  // check covers an owner disposed while the call was waiting.
  loop.post([p, work = std::move(work)] {
    if (p->live()) work(*p);
  });
}

void decodeInto(Pending& p, std::span<const std::uint8_t> bytes, const std::string& label) {
  std::string why;
  if (auto picture = PictureDecoder::decode(bytes, &why)) {
    p.done(std::move(picture));
  } else {
    p.fail(label + why);
  }
}

}  // namespace

void PictureLoader::loadFile(Loop& loop, Scope& owner, const std::string& address, Done onDone, Failed onFailed) {
  run(loop, owner, std::move(onDone), std::move(onFailed), [address](Pending& p) {
    auto path = LocalAddress::resolve(address);
    if (!path) return p.fail(address + ": not an address inside the application folder");
    std::error_code e;
    // The error_code form reports a missing file as a failure instead of throwing.
    const auto size = std::filesystem::file_size(*path, e);
    if (e) return p.fail(address + ": no such file");
    if (size > kMaxPictureBytes) return p.fail(address + ": too big");
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return p.fail(address + ": read failed");
    decodeInto(p, bytes, address + ": ");
  });
}

void PictureLoader::decode(Loop& loop, Scope& owner, std::vector<std::uint8_t> bytes, Done onDone, Failed onFailed) {
  run(loop, owner, std::move(onDone), std::move(onFailed),
      [bytes = std::move(bytes)](Pending& p) { decodeInto(p, bytes, "picture: "); });
}

void PictureLoader::decode(Loop& loop, Scope& owner, const std::string& bytes, Done onDone, Failed onFailed) {
  // Copies the string's bytes unchanged, so the job does not depend on the caller's string.
  decode(loop, owner, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::move(onDone), std::move(onFailed));
}

}  // namespace platform
