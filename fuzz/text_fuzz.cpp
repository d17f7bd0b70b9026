// The text target: sequences of text operations (create, copy, move, assign, MakeUnique, write,
// resize, release, conversions, a global text) on a few handles, over a heap that fails the
// calls the input names. A model of the blocks says after every operation what each handle
// must hold: its characters, whether it is EmptyText, its count, which handles share a block
// and the size of each block. At the end of the input every handle is released, and the heap
// must be empty and EmptyText's count where it started: no leak, no double free.
//
// The build of this target routes the library's heap calls here
// (NUMBERS_TEXT_REALLOC=FuzzRealloc, NUMBERS_TEXT_FREE=FuzzFree).
#include <cstddef>
#include <cstdlib>
#include <unordered_map>

void* FuzzRealloc(void* p, std::size_t n);
void FuzzFree(void* p);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz.h"
#include "numbers/decimal.h"
#include "numbers/fix.h"
#include "numbers/text.h"

namespace {

struct Heap {
  std::unordered_map<void*, std::size_t> live;  // every block handed out and not freed, its size
  unsigned plan = 0;   // bit k: the k-th heap call of the current operation fails
  unsigned calls = 0;  // heap calls of the current operation
};
Heap heap;

}  // namespace

void* FuzzRealloc(void* p, std::size_t n) {
  if (p != nullptr && heap.live.count(p) == 0) numbers::fuzz::Fail("realloc of a block the heap never handed out");
  const unsigned k = heap.calls++;
  if (k < 8 && ((heap.plan >> k) & 1) != 0) return nullptr;
  void* q = std::realloc(p, n);
  if (q != nullptr) {
    heap.live.erase(p);
    heap.live[q] = n;
  }
  return q;
}

void FuzzFree(void* p) {
  if (heap.live.erase(p) == 0) numbers::fuzz::Fail("free of a block the heap does not hold");
  std::free(p);
}

namespace numbers::fuzz {
namespace {

constexpr std::size_t kHandles = 6;

// What a block must be: its characters, its references, whether it is EmptyText, and its
// size on the heap.
struct Block {
  std::string chars;
  int refs = 0;
  bool empty_text = false;
  std::size_t bytes = 0;
};

class Model {
 public:
  Model() {
    blocks_.push_back(Block{"", 0, true, 0});  // block 0 is EmptyText
  }

  std::array<std::optional<text>, kHandles> t;
  std::array<int, kHandles> of{};  // the block of each live handle
  GlobalText global;
  int global_of = 0;

  int Empty() { return Ref(0); }
  int New(std::string chars, std::size_t bytes) {
    blocks_.push_back(Block{std::move(chars), 0, false, bytes});
    return Ref(static_cast<int>(blocks_.size()) - 1);
  }
  int Ref(int b) {
    ++blocks_[static_cast<std::size_t>(b)].refs;
    return b;
  }
  void Drop(int b) { --blocks_[static_cast<std::size_t>(b)].refs; }
  Block& operator()(int b) { return blocks_[static_cast<std::size_t>(b)]; }

  // Every live handle against its block, and the heap and EmptyText against the model.
  void Check(const std::string& after, std::int32_t empty_base) const {
    std::size_t heap_blocks = 0;
    int empty_refs = blocks_[0].refs;
    for (std::size_t b = 1; b < blocks_.size(); ++b) heap_blocks += blocks_[b].refs > 0 ? 1 : 0;
    const auto fail = [&](const std::string& what) { Fail("text, after " + after + ": " + what); };
    for (std::size_t i = 0; i < kHandles; ++i) {
      if (!t[i]) continue;
      const Block& m = blocks_[static_cast<std::size_t>(of[i])];
      const text& x = *t[i];
      const std::string_view got(x.Chars(), static_cast<std::size_t>(x.Length()));
      const std::string name = "handle " + std::to_string(i);
      if (got != m.chars) fail(name + " holds \"" + std::string(got) + "\", want \"" + m.chars + "\"");
      if (x.Chars()[x.Length()] != '\0') fail(name + ": no NUL after the characters");
      if (x.IsEmptyText() != m.empty_text) fail(name + (m.empty_text ? " is not EmptyText" : " is EmptyText"));
      if (!m.empty_text) {
        if (x.Count() != m.refs) fail(name + ": count " + std::to_string(x.Count()) + ", want " + std::to_string(m.refs));
        const auto it = heap.live.find(const_cast<char*>(x.Chars()) - sizeof(TextBlock));
        if (it == heap.live.end()) fail(name + ": its block is not on the heap");
        if (it->second != m.bytes)
          fail(name + ": block of " + std::to_string(it->second) + " bytes, want " + std::to_string(m.bytes));
      }
      for (std::size_t j = 0; j < i; ++j)
        if (t[j] && (t[j]->Chars() == x.Chars()) != (of[j] == of[i]))
          fail("handles " + std::to_string(j) + " and " + std::to_string(i) +
               (of[j] == of[i] ? " do not share their block" : " share a block"));
    }
    const Block& g = blocks_[static_cast<std::size_t>(global_of)];
    if (std::string_view(global.Chars(), static_cast<std::size_t>(global.Length())) != g.chars)
      fail("the global text holds \"" + std::string(global.Chars()) + "\", want \"" + g.chars + "\"");
    if (heap.live.size() != heap_blocks)
      fail(std::to_string(heap.live.size()) + " blocks on the heap, want " + std::to_string(heap_blocks));
    if (EmptyText.head.count != empty_base + empty_refs)
      fail("EmptyText's count is " + std::to_string(EmptyText.head.count - empty_base) + " above its start, want " +
           std::to_string(empty_refs));
  }

 private:
  std::vector<Block> blocks_;
};

// A NUL-terminated string of up to 31 bytes from the input (the first NUL among them ends it).
std::string Chars(Input& in) {
  std::size_t n = 0;
  const std::uint8_t* p = in.Take(in.Byte() % 32, n);
  std::string s(reinterpret_cast<const char*>(p), n);
  return s.substr(0, s.find('\0'));
}

// The characters of ToChars of a number the input picks, and its text by ToText.
struct Converted {
  std::string chars;
  int capacity;
  text t;
};
Converted Convert(Input& in) {
  char buf[96];
  const std::uint8_t kind = in.Byte();
  switch (kind % 3) {
    case 0: {
      const auto x = in.Number<dbluint<32>>();
      const bool is_signed = (kind & 4) != 0;
      const int n = ToChars(buf, x, is_signed);
      // The heap plan applies to ToText's calls only.
      heap.calls = 0;
      return {std::string(buf, static_cast<std::size_t>(n)), TextCapacity<dbluint<32>>, ToText(x, is_signed)};
    }
    case 1: {
      const auto x = in.Number<quadsint<64>>();
      const int n = ToChars(buf, x, true);
      heap.calls = 0;
      return {std::string(buf, static_cast<std::size_t>(n)), TextCapacity<quadsint<64>>, ToText(x, true)};
    }
    default: {
      const auto x = dblfix<32>::FromRaw(in.Number<dblsint<32>>());
      const int n = ToChars(buf, x);
      heap.calls = 0;
      return {std::string(buf, static_cast<std::size_t>(n)), dblfix<32>::kTextLen, ToText(x)};
    }
  }
}

void Run(Input& in) {
  Model m;
  const std::int32_t empty_base = EmptyText.head.count;
  m.global.Attach();
  m.global_of = m.Empty();
  static const char* const kOps[] = {"create",     "copy",          "copy-assign",  "move",
                                     "assign",     "MakeUnique",    "write",        "resize",
                                     "release",    "convert",       "global",       "move-assign"};
  std::string trail;  // the operations so far, for the report
  while (!in.Empty()) {
    const int op = in.Byte() % 12;
    const std::size_t i = in.Byte() % kHandles, j = in.Byte() % kHandles;
    heap.plan = in.Byte();
    heap.calls = 0;
    auto& ti = m.t[i];
    auto& tj = m.t[j];
    const auto release = [&](std::size_t k) {
      if (m.t[k]) {
        m.t[k].reset();
        m.Drop(m.of[k]);
      }
    };
    switch (op) {
      case 0: {  // text(s), from a string or from null
        release(i);
        const bool null = (heap.plan & 0x80) != 0;
        const std::string s = null ? std::string() : Chars(in);
        ti.emplace(null ? nullptr : s.c_str());
        m.of[i] = heap.plan & 1 ? m.Empty() : m.New(s, s.size() + 9);
        break;
      }
      case 1:  // text(u)
        if (i != j && tj) {
          release(i);
          ti.emplace(*tj);
          m.of[i] = m.Ref(m.of[j]);
        }
        break;
      case 2:  // t = u, also t = t
        if (ti && tj) {
          const int b = m.Ref(m.of[j]);
          *ti = *tj;
          m.Drop(m.of[i]);
          m.of[i] = b;
        }
        break;
      case 3:  // text(std::move(u)): u is left the empty text
        if (i != j && tj) {
          release(i);
          ti.emplace(std::move(*tj));
          m.of[i] = m.of[j];
          m.of[j] = m.Empty();
        }
        break;
      case 4: {  // t = s, s possibly inside t's own block or another handle's
        if (!ti) break;
        std::string s;
        if ((heap.plan & 0x80) != 0 && tj) {
          const std::size_t off = in.Byte() % (static_cast<std::size_t>(tj->Length()) + 1);
          s = tj->Chars() + off;
          *ti = tj->Chars() + off;
        } else {
          s = Chars(in);
          *ti = s.c_str();
        }
        m.Drop(m.of[i]);
        m.of[i] = heap.plan & 1 ? m.Empty() : m.New(s, s.size() + 9);
        break;
      }
      case 5: {  // MakeUnique
        if (!ti) break;
        const int b = m.of[i];
        const int got = MakeUnique(*ti);
        int want = 1;
        if (m(b).empty_text || m(b).refs > 1) {
          m.Drop(b);
          if (heap.plan & 1) {
            want = 0;
            m.of[i] = m.Empty();
          } else {
            m.of[i] = m.New(m(b).chars, m(b).chars.size() + 9);
          }
        }
        ExpectValue(got, want, [&] { return "text: MakeUnique of handle " + std::to_string(i) + trail; });
        break;
      }
      case 6: {  // writing through Data() after MakeUnique: the other owners keep their characters
        if (!ti || ti->IsEmptyText() || ti->Count() != 1) break;
        std::string s = Chars(in);
        Block& b = m(m.of[i]);
        for (std::size_t k = 0; k < s.size() && k < b.chars.size(); ++k) {
          ti->Data()[k] = s[k];
          b.chars[k] = s[k];
        }
        break;
      }
      case 7: {  // Resize and SetLength of a private block
        if (!ti || ti->IsEmptyText() || ti->Count() != 1) break;
        const int n = in.Byte() % 48;
        const std::string s = std::string(static_cast<std::size_t>(n), 'r');
        if (ti->Resize(n)) {
          const int k = n > 0 ? in.Byte() % (n + 1) : 0;
          std::memcpy(ti->Data(), s.data(), static_cast<std::size_t>(k));
          ti->SetLength(k);
          Block& b = m(m.of[i]);
          b.chars = s.substr(0, static_cast<std::size_t>(k));
          b.bytes = static_cast<std::size_t>(n) + 9;
        }
        break;
      }
      case 8:
        release(i);
        break;
      case 9: {  // ToText: the private block, grown, written, shrunk; a failure stops where it is
        release(i);
        Converted c = Convert(in);
        ti.emplace(std::move(c.t));
        if (heap.plan & 1) {
          m.of[i] = m.Empty();
        } else if (heap.plan & 2) {
          m.of[i] = m.New("", 9);
        } else {
          m.of[i] = m.New(c.chars, ((heap.plan & 4) ? static_cast<std::size_t>(c.capacity) : c.chars.size()) + 9);
        }
        break;
      }
      case 10:  // the global text takes a handle's block, or EmptyText for an empty one
        if (tj) {
          const int b = m.Ref(m(m.of[j]).chars.empty() ? 0 : m.of[j]);
          m.global = *tj;
          m.Drop(m.global_of);
          m.global_of = b;
        }
        break;
      default:  // t = std::move(u), also t = std::move(t)
        if (ti && tj) {
          if (i == j) {
            *ti = std::move(*tj);
          } else {
            *ti = std::move(*tj);
            m.Drop(m.of[i]);
            m.of[i] = m.of[j];
            m.of[j] = m.Empty();
          }
        }
        break;
    }
    trail += std::string("\n  ") + kOps[op] + " " + std::to_string(i) + " " + std::to_string(j) +
             ", failing calls " + Hex(static_cast<std::uint8_t>(heap.plan));
    heap.plan = 0;
    m.Check(trail, empty_base);
  }
  heap.plan = 0;
  for (auto& h : m.t) h.reset();
  m.global.Release();
  if (!heap.live.empty()) Fail("text: " + std::to_string(heap.live.size()) + " blocks leaked after" + trail);
  if (EmptyText.head.count != empty_base) Fail("text: EmptyText's count changed after" + trail);
}

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  numbers::fuzz::Input in(data, size);
  numbers::fuzz::Run(in);
  return 0;
}
