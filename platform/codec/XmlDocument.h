#pragma once

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// A parsed XML text; read it through pugixml's nodes, which never throw. parse() gives nothing and one
// diagnostic line naming `what` when the text is not well-formed. A document type declaration is skipped:
// its entities are never expanded and nothing it names outside the text is read, so a reference to one
// stays as its own text ("&name;").
class XmlDocument {
 public:
  static std::optional<XmlDocument> parse(std::string_view text, std::string_view what);

  // The first element of the document (its root of whatever name).
  pugi::xml_node root() const { return document_->document_element(); }
  const pugi::xml_document& document() const { return *document_; }

 private:
  XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
  std::unique_ptr<pugi::xml_document> document_;
};

// An attribute or child text read as a whole decimal integer; anything else (missing, empty, "abc", "1x")
// gives the fallback.
long long xmlInt(const pugi::xml_attribute& attribute, long long fallback = 0);
long long xmlInt(const pugi::xml_node& node, long long fallback = 0);

}  // namespace platform
