// Host stand-in for the platform's strong pointer, reduced to what the daemon uses: holding a reference
// and releasing it. The objects it holds on this host are process-wide singletons that are never freed.
#pragma once

namespace android {

template <typename T>
class sp {
 public:
  sp() = default;
  sp(T* object) : object_(object) {}  // NOLINT: implicit like the platform's
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  T* get() const { return object_; }
  void clear() { object_ = nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace android
