/*
 * Keeps the 32 watched I/O numbers and what each slot's value and elapsed cells show. The add,
 * edit and clear commands ask the user through the port and register only numbers that validate,
 * in their normalised form. ShowLive copies in the states ComputeLiveStates made for Addresses()
 * after each scan, and ShowStopped empties the cells when a run ends.
 */
#include "simrun/monitor_slots.h"

#include <algorithm>

#include "base/app_info.h"
#include "base/user_port.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// The number an answer registers, or empty when it registers nothing.
std::u16string AcceptedNumber(const std::u16string& answer) {
  // The raw answer is validated first and only then normalised; an empty result tells callers that
  // nothing changes.
  if (answer.empty() || ValidateIo(answer).empty()) return {};
  return NormalizeIo(answer);
}

}  // namespace

std::array<std::u16string, kMonitorSlots> MonitorSlots::Addresses() const {
  std::array<std::u16string, kMonitorSlots> addresses;
  for (size_t i = 0; i < slots_.size(); ++i) addresses[i] = slots_[i].Address;
  return addresses;
}

std::vector<std::u16string> MonitorSlots::Devices() const {
  std::vector<std::u16string> devices;
  // The linear search keeps the first occurrence: a number in slots 3 and 9 is listed once, at
  // slot 3's place.
  for (const MonitorSlot& slot : slots_)
    if (slot.Registered() &&
        std::find(devices.begin(), devices.end(), slot.Address) == devices.end())
      devices.push_back(slot.Address);
  return devices;
}

bool MonitorSlots::AnyRegistered() const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const MonitorSlot& slot) { return slot.Registered(); });
}

void MonitorSlots::Register(MonitorSlot& slot, std::u16string address) {
  slot.Address = std::move(address);
  // What the cells showed belonged to the number that stood here before.
  slot.Data.clear();
  slot.DataBack = DataGround::Window;
  slot.Elapsed.clear();
}

bool MonitorSlots::AddNumber(UserPort& port, bool fromKey) {
  // The lowest free slot, in array order.
  auto free = std::find_if(slots_.begin(), slots_.end(),
                           [](const MonitorSlot& slot) { return !slot.Registered(); });
  if (free == slots_.end()) {
    // The icon depends on the source: none from the Enter key, a warning from the menu.
    port.inform(kMsgMonitorFull, fromKey ? Icon::None : Icon::Warning);
    return false;
  }
  std::u16string number = AcceptedNumber(port.inputText(kPromptMonitorAdd, kAppTitle, u""));
  // An invalid or empty answer changes nothing and shows no message.
  if (number.empty()) return false;
  free->Address = std::move(number);
  return true;
}

bool MonitorSlots::EditSlot(int index, UserPort& port) {
  // Indices outside 0 to 31 are refused before any prompt.
  if (index < 0 || index >= kMonitorSlots) return false;
  MonitorSlot& slot = slots_[static_cast<size_t>(index)];
  const std::u16string answer = port.inputText(kPromptMonitorEdit, kAppTitle, slot.Address);
  if (answer == slot.Address) {
    // OK on the number as it stood: the user asked to remove it.
    Register(slot, u"");
    return true;
  }
  std::u16string number = AcceptedNumber(answer);
  // An invalid answer leaves both the address and the cells as they were.
  if (number.empty()) return false;
  Register(slot, std::move(number));
  return true;
}

bool MonitorSlots::ClearAll(UserPort& port) {
  if (!AnyRegistered()) {
    port.inform(kMsgMonitorNone, Icon::Warning);
    return false;
  }
  // Any answer but OK leaves every slot registered.
  if (port.ask(kMsgMonitorClearAll, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return false;
  // Register also empties each slot's value and elapsed cells.
  for (MonitorSlot& slot : slots_) Register(slot, u"");
  return true;
}

void MonitorSlots::ShowLive(std::span<const MonitorSlotState, kMonitorSlots> states) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    MonitorSlot& slot = slots_[i];
    const MonitorSlotState& state = states[i];
    // A nullopt DataText keeps the value text from the last scan.
    if (state.DataText) slot.Data = *state.DataText;
    // Only Green maps to green, so every other slot, free ones included, shows white during a run.
    slot.DataBack = state.DataColour == SlotColour::Green ? DataGround::Green : DataGround::White;
    // Only M relays are held, and they have no elapsed value to show there.
    slot.Elapsed = state.Held ? std::u16string(kHeldSlotText) : state.ElapsedText;
  }
}

void MonitorSlots::ShowStopped() {
  for (MonitorSlot& slot : slots_) {
    // The same emptying as in Register, with the addresses kept.
    slot.Data.clear();
    slot.DataBack = DataGround::Window;
    slot.Elapsed.clear();
  }
}

}  // namespace tavrin
