#pragma once
// frmSimMon's model: the 32 watched I/O numbers and what each slot shows, with
// the rules for adding, editing and clearing them. The window only draws the
// slots and forwards clicks and keys here.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "simrun/live_states.h"

namespace tavrin {

class UserPort;

/// Asked when every slot is taken (warning icon from the menu, no icon from Enter).
constexpr char16_t kMsgMonitorFull[] =
    u"Ｉ／Ｏ番号を登録できません。Ｉ／Ｏ番号を削除してください。\r\n"
    u"（削除するＩ／Ｏ番号をクリックしてください。）";
constexpr char16_t kPromptMonitorAdd[] = u"登録するＩ／Ｏ番号を入力してください。";
constexpr char16_t kPromptMonitorEdit[] =
    u"ここに登録するＩ／Ｏ番号を入力してください。\r\n"
    u"（すでに登録してあるＩ／Ｏ番号を削除する場合は、このままＯＫボタンを押してください。）";
constexpr char16_t kMsgMonitorNone[] = u"Ｉ／Ｏ番号はありません。";
constexpr char16_t kMsgMonitorClearAll[] = u"全Ｉ／Ｏ番号を消去します。";

/// The ground of a slot's value cell: the window's own background while nothing is
/// shown, white for "0" (and for a free slot during a run), green for "1".
enum class DataGround { Window, White, Green };

/// The elapsed caption of a slot whose relay is held.
constexpr char16_t kHeldSlotText[] = u"(ﾎｰﾙﾄﾞ)";

struct MonitorSlot {
  std::u16string Address;  // normalised I/O number; empty when the slot is free
  std::u16string Data;     // "", "1" or "0"
  DataGround DataBack = DataGround::Window;
  std::u16string Elapsed;  // "(" value ")" for a timer or counter during a run

  /// A registered address stands on cyan, a free one on the button face.
  bool Registered() const { return !Address.empty(); }

  bool operator==(const MonitorSlot&) const = default;
};

class MonitorSlots {
 public:
  const MonitorSlot& operator[](int index) const { return slots_[static_cast<size_t>(index)]; }

  /// The 32 addresses, empty for a free slot, as the live display reads them.
  std::array<std::u16string, kMonitorSlots> Addresses() const;
  /// The registered addresses in slot order, each once.
  std::vector<std::u16string> Devices() const;
  bool AnyRegistered() const;

  /// nmuNumIns (|fromKey| false) and the Enter key (true): asks for a number for the
  /// lowest free slot. A valid number registers; anything else changes nothing
  /// silently. With no free slot it says so and asks nothing. True when a slot changed.
  bool AddNumber(UserPort& port, bool fromKey);

  /// A click on slot |index|'s address: asks with the address as default. OK on
  /// the unchanged text frees the slot, a valid number replaces it, anything else
  /// (a cancelled box on a registered slot, an invalid number) changes nothing.
  bool EditSlot(int index, UserPort& port);

  /// nmuNumAllClear: with nothing registered a warning; otherwise asks, and on OK
  /// frees every slot. True when the slots were cleared.
  bool ClearAll(UserPort& port);

  /// After a scan: each slot's value and elapsed cell from the live states.
  void ShowLive(std::span<const MonitorSlotState, kMonitorSlots> states);
  /// The end of a run: value and elapsed cells emptied on the window's ground; the
  /// addresses stay.
  void ShowStopped();

 private:
  void Register(MonitorSlot& slot, std::u16string address);

  std::array<MonitorSlot, kMonitorSlots> slots_{};
};

}  // namespace tavrin
