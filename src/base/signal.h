#pragma once
// One way for an object to tell others that something happened: a Signal holds the
// slots connected to it, and each connection is a token that ends it. A receiver
// keeps its tokens as members, so it is disconnected when it goes, whichever of the
// two lives longer.

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

namespace signal_detail {

// What a token needs to end its connection without knowing the slot's arguments.
class SlotOwner {
 public:
  virtual ~SlotOwner() = default;
  virtual void Remove(const void* slot) = 0;
};

}  // namespace signal_detail

/// The token of one connection: the slot is called until disconnect() or until the
/// token is destroyed or moved over. A default token is connected to nothing.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept
      : owner_(std::move(other.owner_)), slot_(std::exchange(other.slot_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      owner_ = std::move(other.owner_);
      slot_ = std::exchange(other.slot_, nullptr);
    }
    return *this;
  }
  ~Connection() { disconnect(); }

  /// Ends the connection; nothing when it has ended or its signal is gone.
  void disconnect() {
    if (auto owner = owner_.lock()) owner->Remove(slot_);
    owner_.reset();
    slot_ = nullptr;
  }
  /// True while the slot would be called.
  bool connected() const { return slot_ != nullptr && !owner_.expired(); }

 private:
  template <typename... Args>
  friend class Signal;
  Connection(std::weak_ptr<signal_detail::SlotOwner> owner, const void* slot)
      : owner_(std::move(owner)), slot_(slot) {}

  std::weak_ptr<signal_detail::SlotOwner> owner_;
  const void* slot_ = nullptr;
};

/// A list of slots called in the order they were connected. A slot may disconnect
/// any connection, its own included, while the signal is being emitted; a slot
/// connected during an emission is first called by the next one. Copying an object
/// that holds a signal gives the copy a signal of its own with no slots: the
/// connections belong to the object, not to its value.
template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) { return *this; }

  /// Calls |slot| at every notify until the returned token ends the connection.
  [[nodiscard]] Connection connect(Slot slot) {
    assert(slot && "an empty slot would be called");
    auto entry = std::make_shared<Entry>(Entry{std::move(slot), true});
    const void* key = entry.get();
    slots_->entries.push_back(std::move(entry));
    return Connection(slots_, key);
  }

  /// Calls the connected slots with |args|.
  void notify(Args... args) const {
    // A copy, so that slots may connect and disconnect while it runs.
    const std::vector<std::shared_ptr<Entry>> current = slots_->entries;
    for (const auto& entry : current)
      if (entry->live) entry->slot(args...);
  }

  /// How many connections are open.
  size_t size() const { return slots_->entries.size(); }

 private:
  struct Entry {
    Slot slot;
    bool live;
  };
  struct Slots : signal_detail::SlotOwner {
    std::vector<std::shared_ptr<Entry>> entries;
    void Remove(const void* key) override {
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->get() == key) {
          (*it)->live = false;  // an emission under way skips it
          entries.erase(it);
          return;
        }
    }
  };

  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace tavrin
