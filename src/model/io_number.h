#pragma once
// I/O numbers (an area letter and three upper-case hexadecimal digits), presets,
// and the word functions that take cell texts and instruction lines apart.

#include <string>
#include <string_view>

namespace tavrin {

/// The normalised I/O number of |text| (m1 -> M001), or empty when not in form.
std::u16string NormalizeIo(std::u16string_view text);
/// NormalizeIo, and then the area's range (M000-M7FF; S, T, C 000-07F), or empty.
std::u16string ValidateIo(std::u16string_view text);

bool IsHex3(std::u16string_view text);
bool IsIndex7F(std::u16string_view text);
bool IsIndex7FF(std::u16string_view text);
bool IsDecimal5(std::u16string_view text);
bool IsPresetValue(std::u16string_view text);
/// |text| when it has at most five decimal digits (leading zeros allowed), else empty.
std::u16string IsPresetText(std::u16string_view text);

std::u16string FirstWord(std::u16string_view text);
std::u16string SecondWord(std::u16string_view text);
std::u16string ThirdWord(std::u16string_view text);

/// The I/O number of a cell text: the second word after "[", else the first word.
std::u16string CellIoNumber(std::u16string_view ioText);

/// The index of an operand: the part after its area letter read as hexadecimal
/// (M7FF -> 2047); 0 for an empty operand or one without hexadecimal digits.
int DeviceIndex(std::u16string_view operand);

}  // namespace tavrin
