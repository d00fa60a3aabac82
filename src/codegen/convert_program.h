#pragma once
// The dispatch of a conversion to the generator of the chosen language.

#include <string_view>

#include "codegen/conversion_output.h"
#include "compiler/caption_progress.h"

namespace tavrin {

class InstructionList;
struct ConversionConditions;

constexpr char16_t kConvertingCaption[] = u" - 実行中（変換）";

/// Converts lines 0 to |count| - 1 of |list| into the language named exactly by
/// conditions.Mpu, showing " - 実行中（変換）" after the caption while it runs and
/// restoring the caption afterwards. An Mpu text other than the three languages
/// gives kUnknownLanguage with an empty output.
ConvertStatus ConvertProgram(const InstructionList& list, int count,
                             const ConversionConditions& conditions, ConversionOutput& output,
                             const CaptionProgress& caption = {});

/// The same dispatch for an explicitly chosen |language| (one of kMpuZ80, kMpuC,
/// kMpuIL), which then also stands in the output's header in place of Mpu.
ConvertStatus ConvertProgramIn(std::u16string_view language, const InstructionList& list, int count,
                               const ConversionConditions& conditions, ConversionOutput& output);

}  // namespace tavrin
