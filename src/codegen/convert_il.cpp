#include "codegen/convert_il.h"

#include <algorithm>

#include "base/app_info.h"
#include "base/kept_bytes.h"
#include "codegen/conversion_conditions.h"
#include "compiler/instruction_list.h"

namespace tavrin {

ConvertStatus ConvertToIL(const InstructionList& list, int count,
                          const ConversionConditions& conditions, ConversionOutput& output) {
  output.Clear();
  const std::u16string c1 = StripNone(conditions.Cmnt1);
  const std::u16string c2 = StripNone(conditions.Cmnt2);
  const bool keepComments = WantsLadderPicture(conditions);

  output.Append(c1 + u"(" + kAppTitle + u" " + VersionText() + u" - " + conditions.Mpu + u")" + c2);
  count = std::clamp(count, 0, static_cast<int>(list.Count()));
  for (int i = 0; i < count; ++i) {
    const std::u16string& line = list[i];
    if (line.empty() || line[0] != u'*') {
      output.Append(line);
    } else if (keepComments) {
      // A picture's comment texts may keep bytes that stand for no character: blanks
      // here, as in the other generators' comments.
      output.Append(c1 + BlankKeptBytes(std::u16string_view(line).substr(1)) + c2);
    }
  }
  return output.Overflowed() ? ConvertStatus::kTooManyLines : ConvertStatus::kOk;
}

}  // namespace tavrin
