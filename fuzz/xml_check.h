#pragma once
// A strict reader of XML 1.0 documents, for the fuzzers to hold the JUnit report to
// what a CI server's parser takes: valid UTF-8 of characters XML allows, one root
// element, tags that match, quoted and unique attributes, only the five named
// entities and character references of allowed characters.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrin::fuzz {

struct XmlElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;  // values decoded

  /// The value of the attribute |name|, or null when it has none.
  const std::string* Attribute(std::string_view name) const;
};

/// Reads |text| as an XML document; |elements| gets every start tag in document
/// order. False, with the byte offset and the fault in |why|, when it is not
/// well-formed.
bool ReadStrictXml(std::string_view text, std::vector<XmlElement>& elements, std::string& why);

}  // namespace tavrin::fuzz
