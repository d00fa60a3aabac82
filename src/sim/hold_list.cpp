/*
 * Keeps held M relays in two parallel vectors sorted by relay index. Hold inserts at the same
 * position in both, Release erases the same position from both, and Apply writes each value by its
 * index without parsing any text.
 */
#include "sim/hold_list.h"

#include <algorithm>
#include <cassert>

#include "model/io_number.h"
#include "sim/sim_memory.h"

namespace tavrin {

void HoldList::Hold(std::u16string_view device, bool value) {
  const int index = DeviceIndex(device);
  // Anything but an M relay within range is ignored without notice.
  if (device.empty() || device[0] != u'M' || index < 0 || index >= kMRelayCount) return;
  auto at = std::lower_bound(indices_.begin(), indices_.end(), index);
  const auto offset = at - indices_.begin();
  // Holding a relay again only changes its value; the entry and its text stay.
  if (at != indices_.end() && *at == index) {
    held_[static_cast<size_t>(offset)].Value = value;
    return;
  }
  indices_.insert(at, index);
  held_.insert(held_.begin() + offset, HeldRelay{std::u16string(device), value});
}

bool HoldList::Release(std::u16string_view device) {
  for (size_t i = 0; i < held_.size(); ++i) {
    // Entries are matched by text, not by index, so the text must match the one given to Hold.
    if (held_[i].Device != device) continue;
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    indices_.erase(indices_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

std::optional<bool> HoldList::Find(std::u16string_view device) const {
  for (const HeldRelay& held : held_)
    if (held.Device == device) return held.Value;
  return std::nullopt;
}

bool HoldList::Holds(int index) const {
  return std::binary_search(indices_.begin(), indices_.end(), index);
}

void HoldList::Apply(SimMemory& memory) const {
  assert(indices_.size() == held_.size() && "the relays' indices run beside the entries");
  for (size_t i = 0; i < held_.size(); ++i)
    memory.MRelay[static_cast<size_t>(indices_[i])] = held_[i].Value;
}

}  // namespace tavrin
