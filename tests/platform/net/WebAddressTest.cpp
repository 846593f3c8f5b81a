/*
 * Pins down three functions on web addresses with tables of inputs and expected results: resolving
 * a reference against a base, deciding whether a text is a web address, and taking the host out of
 * one. The functions are called directly, without any network, and a failing row prints its input.
 */
#include "platform/net/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using platform::isWebAddress;
using platform::resolveWebAddress;

TEST(WebAddress, ResolvesCallNamesLikeLinks) {
  struct Case {
    const char* base;
    const char* reference;
    const char* expected;
  };
  // Resolving "../d" against /a/b/c first drops the last segment, leaving /a/b/, then climbs one
  // level to give /a/d. Climbing past the root stops there, so four steps up still give /up. A
  // reference of "?y=2" keeps the path and replaces the query, and an empty one returns the base
  // unchanged.
  const Case cases[] = {
      // A base of scheme and host only: base, "/", name.
      {"http://web.example", "add_logon", "http://web.example/add_logon"},
      {"http://web.example", "update.xml?rdn=0.123", "http://web.example/update.xml?rdn=0.123"},
      {"http://web.example:8080", "get_signin", "http://web.example:8080/get_signin"},
      {"http://web.example", "head/12/a.jpg", "http://web.example/head/12/a.jpg"},
      // A base with a path: the name replaces its last segment.
      {"http://web.example/api/", "signin", "http://web.example/api/signin"},
      {"http://web.example/api/index.php", "signin", "http://web.example/api/signin"},
      {"http://web.example/a/b/c", "../d", "http://web.example/a/d"},
      {"http://web.example/a/b/c", "./d/./e", "http://web.example/a/b/d/e"},
      {"http://web.example/a/b/c", "/root", "http://web.example/root"},
      {"http://web.example/a/b/c", "../../../../up", "http://web.example/up"},
      {"http://web.example/a/b?x=1", "?y=2", "http://web.example/a/b?y=2"},
      {"http://web.example/a/b?x=1", "", "http://web.example/a/b?x=1"},
      {"http://web.example/a/b", "#top", "http://web.example/a/b#top"},
      // Whole addresses stay as they are; a scheme-relative one takes the base's scheme.
      {"http://web.example", "http://feedback.example:8080/feedback/index/ajaxSubmit.html",
       "http://feedback.example:8080/feedback/index/ajaxSubmit.html"},
      {"https://web.example/x", "//cdn.example/p.png", "https://cdn.example/p.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveWebAddress(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
  }
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
  EXPECT_TRUE(isWebAddress("http://web.example"));
  EXPECT_TRUE(isWebAddress("https://web.example/download?v=2"));
  EXPECT_TRUE(isWebAddress("HTTP://web.example/"));
  EXPECT_TRUE(isWebAddress("http://127.0.0.1:8080/x"));
  // Some of these come close: one slash is missing, a port or a user part stands without a host,
  // or a space or line break sits inside an otherwise good address.
  for (const char* bad : {"", "web.example", "file:///etc/passwd", "javascript:alert(1)", "ftp://web.example",
                          "http:/web.example", "http://", "http://:80/", "https://web.example/a b",
                          "https://web.example/\n", "-http://web.example", "http://user@/x"}) {
    EXPECT_FALSE(isWebAddress(bad)) << bad;
  }
}

TEST(WebAddress, TheHostIsTheNameBetweenAnyUserPartAndThePort) {
  // Text before an @ is a user part only ahead of the first slash, so the second host below wins
  // in the third row and the first in the fourth. Hosts come back in lower case, an IPv6 host
  // keeps its brackets, and an address that is refused gives an empty host.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://Portal.Example/download.html", "portal.example"},
      {"https://portal.example:8443/x?y=1", "portal.example"},
      {"http://portal.example@evil.example/", "evil.example"},
      {"http://evil.example/@portal.example", "evil.example"},
      {"http://[::1]:8000/a", "[::1]"},
      {"http://127.0.0.1", "127.0.0.1"},
      {"file:///etc/passwd", ""},
      {"http://portal.example/a b", ""},
  };
  for (const auto& [address, host] : cases) {
    EXPECT_EQ(platform::webAddressHost(address), host) << address;
  }
}
