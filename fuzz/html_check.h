#pragma once
// Whether a help page is the HTML its renderer promises: only the tags of its subset,
// each closed in the order opened, attributes quoted, and every <, > and & of the
// text escaped. For the fuzzers, so that no help text can break a page's markup.

#include <string>
#include <string_view>

namespace tavrin::fuzz {

/// True when |html| is well formed; otherwise false with the offset and the fault
/// in |why|.
bool WellFormedHelpHtml(std::u16string_view html, std::string& why);

}  // namespace tavrin::fuzz
