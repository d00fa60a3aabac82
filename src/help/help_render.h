#pragma once
// A help topic turned into the page the viewer shows (HTML of the subset a rich-text
// view reads), and into plain text for the full-text search.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

struct HelpDocument;
struct HelpTopic;

/// The scheme of links between topics: "help:" and the topic's id.
inline constexpr std::u16string_view kHelpLinkScheme = u"help:";

/// The page of topic |index|: the path of its parent topics, its title and its body.
/// Links to other topics become "help:ID"; every text of the file is escaped.
std::u16string RenderHelpPage(const HelpDocument& document, int index);

/// The title and the body of |topic| as plain text: markup and link targets left out.
std::u16string HelpPlainText(const HelpTopic& topic);

/// The link targets ("[text](#id)") of every topic that name no topic, each as
/// "id of the linking topic -> target".
std::vector<std::u16string> BrokenHelpLinks(const HelpDocument& document);

}  // namespace tavrin
