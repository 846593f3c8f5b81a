/*
 * Cuts an address into five parts, resolves a reference against a base and puts the parts back
 * together. resolveWebAddress splits both texts, takes each part from one or the other and joins
 * the result; isWebAddress and webAddressHost use the same split to examine a single address. An
 * absent part and an empty one stay distinct throughout, so "a?" keeps its question mark while "a"
 * gains none. No state is kept between calls.
 */
#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform {
namespace {

struct AddressParts {
  std::optional<std::string> scheme;
  std::optional<std::string> authority;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

AddressParts split(std::string_view text) {
  AddressParts parts;
  if (auto hash = text.find('#'); hash != std::string_view::npos) {
    parts.fragment = std::string(text.substr(hash + 1));
    text = text.substr(0, hash);
  }
  if (auto mark = text.find('?'); mark != std::string_view::npos) {
    parts.query = std::string(text.substr(mark + 1));
    text = text.substr(0, mark);
  }
  // A scheme is letters first, then letters, digits, "+", "-" or ".", ended by ":" before any "/".
  auto colon = text.find(':');
  if (colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    auto candidate = text.substr(0, colon);
    // A "/" before the colon fails this test, so "a/b:c" stays a path; "localhost:80/x" passes it
    // and is read as scheme "localhost" with path "80/x".
    bool valid = std::all_of(candidate.begin(), candidate.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    if (valid) {
      parts.scheme = std::string(candidate);
      text = text.substr(colon + 1);
    }
  }
  if (text.substr(0, 2) == "//") {
    text = text.substr(2);
    auto slash = text.find('/');
    // Without a slash the count is npos, which takes all that is left: "//host" gives authority
    // "host" and an empty path.
    parts.authority = std::string(text.substr(0, slash));
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  }
  parts.path = std::string(text);
  return parts;
}

// Moves the path from input to output one segment at a time, each with its leading slash, so that
// ".." can drop the last one moved. For "/a/b/../c" the output grows to "/a/b", falls back to "/a"
// and ends as "/a/c". A ".." with nothing left to drop is ignored: "/../a" gives "/a".
std::string removeDotSegments(std::string_view path) {
  std::string input(path);
  std::string output;
  auto dropLastSegment = [&output] {
    auto last = output.rfind('/');
    output.erase(last == std::string::npos ? 0 : last);
  };
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.erase(0, 3);
    } else if (input.starts_with("./") || input.starts_with("/./")) {
      // Two characters suit both cases: "./a" becomes "a", and "/./a" becomes "/a", keeping the
      // slash that starts the next segment.
      input.erase(0, 2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../")) {
      input.erase(0, 3);
      dropLastSegment();
    } else if (input == "/..") {
      input = "/";
      dropLastSegment();
    } else if (input == "." || input == "..") {
      input.clear();
    } else {
      // The search skips the segment's own leading slash; from 0 it would find that slash, move
      // nothing and loop forever.
      auto next = input.find('/', 1);
      if (next == std::string::npos) next = input.size();
      output.append(input, 0, next);
      input.erase(0, next);
    }
  }
  return output;
}

// The name replaces whatever follows the base path's last slash: "/a/b" with "c" gives "/a/c". A
// base with a host but no path needs the added slash, or the name would run into the host.
std::string merge(const AddressParts& base, const std::string& path) {
  if (base.authority && base.path.empty()) return "/" + path;
  auto last = base.path.rfind('/');
  if (last == std::string::npos) return path;
  return base.path.substr(0, last + 1) + path;
}

std::string join(const AddressParts& parts) {
  std::string out;
  if (parts.scheme) out += *parts.scheme + ":";
  if (parts.authority) out += "//" + *parts.authority;
  out += parts.path;
  if (parts.query) out += "?" + *parts.query;
  if (parts.fragment) out += "#" + *parts.fragment;
  return out;
}

// std::tolower needs a value in the unsigned char range, and a plain char above 0x7f may be
// negative, hence the cast.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string resolveWebAddress(std::string_view base, std::string_view reference) {
  AddressParts ref = split(reference);
  AddressParts from = split(base);
  AddressParts target;
  if (ref.scheme) {
    target = ref;
    target.path = removeDotSegments(ref.path);
  } else {
    if (ref.authority) {
      target.authority = ref.authority;
      target.path = removeDotSegments(ref.path);
      target.query = ref.query;
    } else {
      if (ref.path.empty()) {
        target.path = from.path;
        target.query = ref.query ? ref.query : from.query;
      } else {
        target.path = removeDotSegments(ref.path[0] == '/' ? ref.path : merge(from, ref.path));
        target.query = ref.query;
      }
      target.authority = from.authority;
    }
    target.scheme = from.scheme;
  }
  // Set for every case from the reference alone: a fragment of the base is never carried over.
  target.fragment = ref.fragment;
  return join(target);
}

bool isWebAddress(std::string_view address) {
  bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    // As unsigned values, bytes of 0x80 and above pass; as negative chars they would count as
    // control characters.
    return u <= 0x20 || u == 0x7f;
  });
  if (!clean) return false;
  AddressParts parts = split(address);
  if (!parts.scheme) return false;
  std::string scheme = lower(*parts.scheme);
  if (scheme != "http" && scheme != "https") return false;
  if (!parts.authority) return false;
  // The host is what follows any user part and precedes the port.
  std::string_view authority = *parts.authority;
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return !authority.empty() && authority[0] != ':';
}

std::string webAddressHost(std::string_view address) {
  if (!isWebAddress(address)) return {};
  const AddressParts parts = split(address);
  std::string_view authority = *parts.authority;
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  // A port follows the last ":" outside an IPv6 address's brackets.
  const std::size_t close = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
    authority = authority.substr(0, colon);
  }
  return lower(std::string(authority));
}

}  // namespace platform
