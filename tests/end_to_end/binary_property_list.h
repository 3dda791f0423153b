// Property lists in the binary format, which a bundle's Info.plist may use instead of XML.
#pragma once

#include <string>

namespace end_to_end {

// The same property list in the binary format; throws when the XML does not parse.
std::string binaryFromXmlPropertyList(const std::string &xml);

}  // namespace end_to_end
