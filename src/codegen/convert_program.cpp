/*
 * Picks the generator for a conversion by the exact language text: either from the conditions,
 * with the window caption showing progress, or from an explicit language without touching the
 * caption.
 */
#include "codegen/convert_program.h"

#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "codegen/convert_il.h"
#include "codegen/convert_z80.h"

namespace tavrin {
namespace {

ConvertStatus Dispatch(const InstructionList& list, int count,
                       const ConversionConditions& conditions, ConversionOutput& output) {
  if (conditions.Mpu == kMpuZ80) return ConvertToZ80(list, count, conditions, output);
  if (conditions.Mpu == kMpuC) return ConvertToC(list, count, conditions, output);
  if (conditions.Mpu == kMpuIL) return ConvertToIL(list, count, conditions, output);
  // Cleared here so that an unknown language leaves no lines from an earlier run.
  output.Clear();
  return ConvertStatus::kUnknownLanguage;
}

}  // namespace

ConvertStatus ConvertProgram(const InstructionList& list, int count,
                             const ConversionConditions& conditions, ConversionOutput& output,
                             const CaptionProgress& caption) {
  caption.Set(caption.Saved + kConvertingCaption);
  const ConvertStatus status = Dispatch(list, count, conditions, output);
  // Restored whatever the status.
  caption.Restore();
  return status;
}

ConvertStatus ConvertProgramIn(std::u16string_view language, const InstructionList& list, int count,
                               const ConversionConditions& conditions, ConversionOutput& output) {
  // A copy, so the caller's conditions keep their Mpu.
  ConversionConditions chosen = conditions;
  chosen.Mpu = std::u16string(language);
  return Dispatch(list, count, chosen, output);
}

}  // namespace tavrin
