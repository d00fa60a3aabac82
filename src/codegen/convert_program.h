#pragma once
// The dispatch of a conversion to the generator of the chosen language.

#include <functional>
#include <string>
#include <string_view>

#include "codegen/conversion_output.h"

namespace tavrin {

class InstructionList;
struct ConversionConditions;

/// The main window's caption as long commands show their progress in it. Either
/// member may be empty (the command-line tool has no caption).
struct CaptionHooks {
  std::function<std::u16string()> get;
  std::function<void(const std::u16string&)> set;
};

constexpr char16_t kConvertingCaption[] = u" - 実行中（変換）";

/// Converts lines 0 to |count| - 1 of |list| into the language named exactly by
/// conditions.Mpu, showing " - 実行中（変換）" after the caption while it runs and
/// restoring the caption afterwards. An Mpu text other than the three languages
/// gives kUnknownLanguage with an empty output.
ConvertStatus ConvertProgram(const InstructionList& list, int count,
                             const ConversionConditions& conditions, ConversionOutput& output,
                             const CaptionHooks& caption = {});

/// The same dispatch for an explicitly chosen |language| (one of kMpuZ80, kMpuC,
/// kMpuIL), which then also stands in the output's header in place of Mpu.
ConvertStatus ConvertProgramIn(std::u16string_view language, const InstructionList& list,
                               int count, const ConversionConditions& conditions,
                               ConversionOutput& output);

}  // namespace tavrin
