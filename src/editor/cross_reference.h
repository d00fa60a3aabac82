#pragma once
// The cross-reference of a program: every device its cells name, with its I/O
// comment and every place it is used, as a contact or as a coil. Devices written
// by two coils and devices only read are marked, and on request the devices that
// have an I/O comment but no use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

struct EditorState;
struct Redraw;

/// How a cell uses its device.
enum class XrefUse : uint8_t {
  ContactA,
  ContactB,
  Coil,
  TimerCoil,
  CounterCoil,
  Set,
  Reset,
  CounterClear,
};

struct XrefPlace {
  int16_t Row;
  int16_t Column;
  XrefUse Use;

  bool operator==(const XrefPlace&) const = default;
};

struct XrefDevice {
  std::u16string Io;              // the normalised I/O number (a text not in form as written)
  std::u16string Comment;         // FindCmnt without its trailing blanks, kept bytes as marks
  std::vector<XrefPlace> Places;  // in program order: by row, then column
  bool DoubleCoil =
      false;              // two coils (plain, timer or counter) write it, or a coil and [SET]/[RES]
  bool ReadOnly = false;  // contacts read it and nothing writes it
  bool Unused = false;    // it has an I/O comment and no place uses it (Places empty)

  bool operator==(const XrefDevice&) const = default;
};

/// The cross-reference of rows 0 to RowCount - 1, devices in ascending order of
/// their I/O numbers (areas C, M, S, T, as the comment table sorts them). [MCS],
/// [MCR], [END] and cells without an I/O number name no device. With |withUnused|
/// the keys of the comment table whose comment (the first entry of the key, as
/// FindCmnt answers) is not blank and that no cell uses are listed too, Unused.
std::vector<XrefDevice> BuildCrossReference(const LadderProgram& program, bool withUnused = false);

/// The use as the window and tavrin-cli name it: "Ａ接点", "Ｂ接点", "ｺｲﾙ",
/// "ﾀｲﾏｺｲﾙ", "ｶｳﾝﾀｺｲﾙ", "[SET]", "[RES]", "[CLR]".
std::u16string_view XrefUseText(XrefUse use);
/// The use as a script reads it: "contact_a", "contact_b", "coil", "timer_coil",
/// "counter_coil", "set", "reset", "clear".
std::string_view XrefUseKey(XrefUse use);
/// True for the uses that write their device.
bool XrefWrites(XrefUse use);
/// The device's mark: "二重ｺｲﾙ", "読出のみ", "未使用", or empty.
std::u16string_view XrefMarkText(const XrefDevice& device);

/// The indices of the devices whose I/O number, comment or mark contains |filter|
/// (blanks at its ends ignored, full-width forms taken as half-width, letters in
/// either case). An empty filter keeps every device.
std::vector<size_t> FilterCrossReference(const std::vector<XrefDevice>& devices,
                                         std::u16string_view filter);

/// A double click on a place of the cross-reference: in read mode, |row| becomes
/// the current row and the screen starts at its circuit, as the I/O search leaves
/// it. Nothing in the edit modes or for a row the program no longer holds.
Redraw GoToXrefRow(EditorState& state, const LadderProgram& program, int16_t row);

/// The line above the window's list: how many devices are shown of how many, and
/// how many of those shown carry each mark ("12 / 40 ﾃﾞﾊﾞｲｽ  二重ｺｲﾙ 1  読出のみ 6");
/// "  未使用 N" follows when any device of the list is unused.
std::u16string XrefSummary(const std::vector<XrefDevice>& devices,
                           const std::vector<size_t>& shown);

inline constexpr char16_t kXrefCaption[] = u" [ ｸﾛｽﾘﾌｧﾚﾝｽ ]";
inline constexpr char16_t kXrefDoubleCoil[] = u"二重ｺｲﾙ";
inline constexpr char16_t kXrefReadOnly[] = u"読出のみ";
inline constexpr char16_t kXrefUnused[] = u"未使用";

}  // namespace tavrin
