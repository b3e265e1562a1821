// Envelopes reused from one message to the next on the same thread. Clearing a protobuf message keeps its
// sub-messages and the room of its strings and lists, so parsing or building the next message into it
// allocates nothing that an earlier one already did. A message that grew beyond kKeptMessageLimit on the wire
// is released after its use instead, so that what a thread keeps stays small.
#pragma once

#include <cstddef>
#include <memory>

constexpr size_t kKeptMessageLimit = 4096;

template <typename T>
class ReusedMessage {
 public:
  // The thread's own message, empty; a nested use on the same thread (while the thread's message is still in
  // use) gets a fresh message of its own.
  ReusedMessage() {
    Slot& slot = ThreadSlot();
    if (slot.busy) {
      own_.reset(new T);
      message_ = own_.get();
      return;
    }
    slot.busy = true;
    if (!slot.message) slot.message.reset(new T);
    slot_ = &slot;
    message_ = slot.message.get();
  }

  // Cleared for the next use when it was within the limit, else released.
  ~ReusedMessage() {
    if (slot_ == nullptr) return;
    if (keep_) {
      message_->Clear();
    } else {
      slot_->message.reset();
    }
    slot_->busy = false;
  }

  ReusedMessage(const ReusedMessage&) = delete;
  ReusedMessage& operator=(const ReusedMessage&) = delete;

  T& operator*() const { return *message_; }
  T* operator->() const { return message_; }

  // Tells the size of the message on the wire, once it is known. Only a message told a size within the limit
  // is kept after its use.
  void SetWireSize(size_t size) { keep_ = size <= kKeptMessageLimit; }

 private:
  struct Slot {
    std::unique_ptr<T> message;
    bool busy = false;
  };

  static Slot& ThreadSlot() {
    thread_local Slot slot;
    return slot;
  }

  Slot* slot_ = nullptr;
  std::unique_ptr<T> own_;
  T* message_ = nullptr;
  bool keep_ = false;
};
