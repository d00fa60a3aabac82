#pragma once
// Finding and reading the help file tavrin.hlp: a file the system only reads, so it
// sits beside the executable (the build puts it there) or in the installed data
// folder; and the message that tells the user why help cannot be shown.

#include <string>
#include <string_view>
#include <vector>

#include "help/help_document.h"

namespace tavrin {

inline constexpr std::u16string_view kHelpFileName = u"tavrin.hlp";

enum class HelpLoadStatus { Ok, Missing, Unreadable, Malformed };

struct HelpLoadResult {
  HelpLoadStatus Status = HelpLoadStatus::Missing;
  std::vector<std::u16string> Searched;  // the places looked at, in order
  std::u16string Path;                   // the file found; empty when missing
  HelpParseError Error;                  // why it is unreadable or malformed
  HelpDocument Document;                 // complete when Status is Ok
};

/// The places of the help file, in order: beside the executable in |executableDir|,
/// then the installed data folder ../share/tavrin beside that folder.
std::vector<std::u16string> HelpFileCandidates(std::u16string_view executableDir);

/// Reads the first of |candidates| that exists. It must be a regular, readable file
/// of at most a few megabytes in UTF-8 and a help document (ParseHelpDocument).
HelpLoadResult LoadHelpFile(const std::vector<std::u16string>& candidates);

/// The message for a load that failed (Missing, Unreadable or Malformed): what is
/// wrong, the file or the places looked at, and for a damaged file the line and
/// the fault. Lines are joined by CR LF.
std::u16string HelpLoadMessage(const HelpLoadResult& result);

}  // namespace tavrin
