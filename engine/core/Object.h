// Base of everything that lives in the scene (objects and components), and the handle that
// reads as empty once its object is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Every live Object owns one slot of a process-wide table; destroying it bumps the slot's
// generation, so a handle taken earlier fails its check instead of following a freed pointer.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

  static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
    return slot != 0 && slot < generationCount_ && generations_[slot] == generation;
  }
  static std::size_t LiveCount();

 private:
  // The slot table's generations where every handle's check reads them without a call.
  inline static const std::uint32_t* generations_ = nullptr;
  inline static std::size_t generationCount_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// A non-owning handle to an Object (or a subclass). Empty after the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object)  // NOLINT: a handle is made from a pointer wherever one is stored
      : ptr_(object),
        slot_(object ? object->slot() : 0),
        generation_(object ? object->generation() : 0) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
