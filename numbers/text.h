// text: the library's string, a handle to a reference-counted, copy-on-write heap block.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#if !defined(__GNUC__) && !defined(__clang__)
#include <atomic>
#endif

// Every heap call of text goes through these two names. A test build may define them to a
// heap that fails on demand; the shipped library calls the C heap directly.
#ifndef NUMBERS_TEXT_REALLOC
#define NUMBERS_TEXT_REALLOC std::realloc
#endif
#ifndef NUMBERS_TEXT_FREE
#define NUMBERS_TEXT_FREE std::free
#endif

namespace numbers {

// The head of a text block; the characters and their NUL follow it directly, so a block of
// n characters occupies n + 9 bytes.
//
// Texts in different threads may share a block (EmptyText above all), so the count changes
// atomically: a new reference needs no ordering, and the release that brings the count to zero
// sees every write of the other owners before it frees the block. The block layout is the same
// as with a plain count, and a single thread sees the same results. GCC and Clang change the
// plain field through their atomic builtins (std::atomic_ref, the standard way, is missing
// from some standard libraries still, libc++ 16 among them).
struct TextBlock {
  std::int32_t count;   // handles pointing here
  std::int32_t length;  // characters, the NUL not counted

  char* Chars() { return reinterpret_cast<char*>(this + 1); }

#if defined(__GNUC__) || defined(__clang__)
  std::int32_t Count() { return __atomic_load_n(&count, __ATOMIC_ACQUIRE); }
  void AddRef() { __atomic_fetch_add(&count, 1, __ATOMIC_RELAXED); }
  // Drops a reference; true when it was the last one.
  bool DropRef() { return __atomic_fetch_sub(&count, 1, __ATOMIC_ACQ_REL) == 1; }
#else
  std::int32_t Count() {
    return std::atomic_ref<std::int32_t>(count).load(std::memory_order_acquire);
  }
  void AddRef() { std::atomic_ref<std::int32_t>(count).fetch_add(1, std::memory_order_relaxed); }
  bool DropRef() {
    return std::atomic_ref<std::int32_t>(count).fetch_sub(1, std::memory_order_acq_rel) == 1;
  }
#endif
};
static_assert(sizeof(TextBlock) == 8);

// The block of every empty text that owns nothing on the heap. Its count starts so high that
// releases never bring it to zero, so it is never freed.
struct EmptyTextBlock {
  TextBlock head;
  char nul;
};
static_assert(offsetof(EmptyTextBlock, nul) == sizeof(TextBlock));
inline constexpr std::int32_t EmptyTextCount = std::int32_t{1} << 30;
inline constinit EmptyTextBlock EmptyText = {{EmptyTextCount, 0}, '\0'};

class GlobalText;

class text {
 public:
  // The empty text: one more reference to EmptyText, no heap.
  text() noexcept : p_(Empty()) {}

  // A private copy of the NUL-terminated s (null counts as ""), or the empty text when the
  // heap has no room for it.
  explicit text(const char* s) noexcept {
    if (s == nullptr) s = "";
    p_ = Copy(s, std::strlen(s));
    if (p_ == nullptr) p_ = Empty();
  }

  text(const text& t) noexcept : p_(t.p_) { p_->AddRef(); }
  text(text&& t) noexcept : p_(std::exchange(t.p_, Empty())) {}

  // Copy-and-swap: the new reference is taken before the old one is given up, so
  // assigning a text to itself, or a string that lies in this text's own block, is safe.
  text& operator=(const text& t) noexcept {
    text(t).Swap(*this);
    return *this;
  }
  text& operator=(text&& t) noexcept {
    text(std::move(t)).Swap(*this);
    return *this;
  }
  text& operator=(const char* s) noexcept {
    text(s).Swap(*this);
    return *this;
  }

  ~text() { Release(p_); }

  void Swap(text& t) noexcept { std::swap(p_, t.p_); }

  // The characters, Length() of them followed by a NUL. The pointer stays valid while this
  // handle holds its block: until the text is assigned to, made unique, written, or destroyed.
  int Length() const { return p_->length; }
  const char* Chars() const { return p_->Chars(); }
  // The characters as a view (valid as Chars() is) and as a string of their own.
  explicit operator std::string_view() const noexcept {
    return {Chars(), static_cast<std::size_t>(Length())};
  }
  explicit operator std::string() const { return std::string(std::string_view(*this)); }
  // The references to this text's block (EmptyText's are counted from EmptyTextCount).
  int Count() const { return p_->Count(); }
  bool IsEmptyText() const { return p_ == &EmptyText.head; }

  // 1 when this handle is now the only owner of its block; 0 when the private copy could not
  // be allocated and the handle fell back to EmptyText.
  friend int MakeUnique(text& t) noexcept {
    if (t.p_->Count() <= 1) return 1;
    TextBlock* q = Copy(t.p_->Chars(), static_cast<std::size_t>(t.p_->length));
    Release(t.p_);
    t.p_ = q != nullptr ? q : Empty();
    return q != nullptr ? 1 : 0;
  }

  // The writer's side, for a handle that MakeUnique has made the only owner of a heap block.
  // The characters, writable up to the current capacity.
  char* Data() {
    assert(p_->Count() == 1);
    return p_->Chars();
  }
  // Reallocates the block for n characters (length and NUL untouched). On failure the block
  // stays as it was and the result is false.
  bool Resize(int n) {
    assert(p_->Count() == 1 && n >= 0);
    void* q = NUMBERS_TEXT_REALLOC(p_, BlockBytes(static_cast<std::size_t>(n)));
    if (q == nullptr) return false;
    p_ = static_cast<TextBlock*>(q);
    return true;
  }
  // Sets the length to n (within the capacity) and puts the NUL after the n-th character.
  void SetLength(int n) {
    assert(p_->Count() == 1 && n >= 0);
    p_->length = n;
    p_->Chars()[n] = '\0';
  }

 private:
  friend class GlobalText;

  static std::size_t BlockBytes(std::size_t n) { return sizeof(TextBlock) + n + 1; }

  static TextBlock* Empty() {
    EmptyText.head.AddRef();
    return &EmptyText.head;
  }

  // A new block of count 1 holding the n characters at s and a NUL, or null. A length that
  // the 32-bit field cannot hold is refused like a full heap.
  static TextBlock* Copy(const char* s, std::size_t n) {
    if (n > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    auto* q = static_cast<TextBlock*>(NUMBERS_TEXT_REALLOC(nullptr, BlockBytes(n)));
    if (q == nullptr) return nullptr;
    q->count = 1;
    q->length = static_cast<std::int32_t>(n);
    std::memcpy(q->Chars(), s, n);
    q->Chars()[n] = '\0';
    return q;
  }

  // EmptyText's count never reaches zero; the address test says so to the compiler too,
  // which otherwise sees a path that frees a static object.
  static void Release(TextBlock* p) {
    if (p->DropRef() && p != &EmptyText.head) NUMBERS_TEXT_FREE(p);
  }

  TextBlock* p_;
};
int MakeUnique(text& t) noexcept;

// A text in static storage that lives as long as the program. It is constant-initialised to
// the shared empty text without holding a reference, so that it needs no dynamic
// initialisation and has nothing to destroy: Attach takes the reference to EmptyText, and
// Release, which its owner registers to run at exit, gives up whatever it holds then.
class GlobalText {
 public:
  constexpr GlobalText() noexcept = default;
  GlobalText(const GlobalText&) = delete;
  GlobalText& operator=(const GlobalText&) = delete;

  void Attach() noexcept { p_->AddRef(); }
  void Release() noexcept {
    text::Release(p_);
    p_ = &EmptyText.head;
  }
  // Takes a reference to t's block and gives up the one it held. An empty t is held as the
  // shared empty text, so that no heap block stays behind for it (a conversion whose block
  // could not grow leaves one).
  GlobalText& operator=(const text& t) noexcept {
    TextBlock* q = t.Length() > 0 ? t.p_ : &EmptyText.head;
    q->AddRef();
    text::Release(p_);
    p_ = q;
    return *this;
  }

  int Length() const { return p_->length; }
  const char* Chars() const { return p_->Chars(); }
  int Count() const { return p_->Count(); }
  bool IsEmptyText() const { return p_ == &EmptyText.head; }

 private:
  TextBlock* p_ = &EmptyText.head;
};

// The way every conversion builds its text: a private block grown to `capacity` characters
// (length `capacity`, NUL after it), `write`(characters) puts in n characters and returns n,
// then the block shrinks to n. A failure on the way stops there with what was reached: the
// shared empty text when no private block is had, an empty private block when it cannot
// grow, and the grown block, its length set to n all the same, when it cannot shrink.
template <class Write>
text BuildText(int capacity, Write&& write) {
  text t;
  if (MakeUnique(t) == 0 || !t.Resize(capacity)) return t;
  t.SetLength(capacity);
  int n = write(t.Data());
  t.Resize(n);
  t.SetLength(n);
  return t;
}

}  // namespace numbers
