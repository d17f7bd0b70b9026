// The start-up against a heap that fails: each of its allocations is failed in turn, each time
// in a child process of its own that runs the whole start-up and reports every table, constant
// and text form, and at exit which blocks the releases freed. The build of this test routes the
// library's heap calls and its registration at exit here (NUMBERS_TEXT_REALLOC=TestRealloc,
// NUMBERS_TEXT_FREE=TestFree, NUMBERS_STARTUP_REALLOC=TestRealloc,
// NUMBERS_STARTUP_FREE=TestFree, NUMBERS_STARTUP_ATEXIT=TestAtExit).
#include <cstddef>
#include <cstdlib>

void* TestRealloc(void* p, std::size_t n);
void TestFree(void* p);
int TestAtExit(void (*f)());

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "numbers/startup.h"

namespace {

struct TestHeap {
  long calls = 0;         // reallocation calls so far
  long fail_at = 0;       // the call with this number fails (0: none)
  bool refuse = false;    // registrations at exit are refused
  int registrations = 0;  // registrations asked for
  std::set<void*> live;   // the blocks handed out and not freed
  bool recording = false;
  std::vector<void*> freed;  // the blocks freed while recording, in order
};
TestHeap heap;

}  // namespace

void* TestRealloc(void* p, std::size_t n) {
  if (++heap.calls == heap.fail_at) return nullptr;
  void* q = std::realloc(p, n);
  if (q != nullptr) {
    heap.live.erase(p);
    heap.live.insert(q);
  }
  return q;
}

void TestFree(void* p) {
  if (p == nullptr) return;
  heap.live.erase(p);
  if (heap.recording) heap.freed.push_back(p);
  std::free(p);
}

int TestAtExit(void (*f)()) {
  ++heap.registrations;
  return heap.refuse ? -1 : std::atexit(f);
}

namespace numbers {
namespace {

std::string Bytes(const void* p, std::size_t n) {
  if (p == nullptr) return "-";
  std::string s;
  char digits[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char*>(p)[i]);
    s += digits;
  }
  return s;
}

// What the child saw: the text blocks in the order of their creation, the table blocks, and
// EmptyText's count before the start-up.
struct Seen {
  std::vector<void*> texts;
  std::vector<const GlobalText*> globals;
  std::set<void*> tables;
  std::int32_t empty_count = 0;
};
Seen seen;

template <class T>
void ReportTable(std::string& out) {
  using F = Factorials<T>;
  const std::size_t n = static_cast<std::size_t>(F::FactCount) + 1;
  out += "table " + std::to_string(F::FactTableReady) + " " + std::to_string(n - 1) + " " +
         Bytes(F::FactTable, n * sizeof(T)) + " " + Bytes(F::FactRecipTable, n * sizeof(T)) + "\n";
  for (void* p : {static_cast<void*>(F::FactTable), static_cast<void*>(F::FactRecipTable)}) {
    if (p != nullptr) seen.tables.insert(p);
  }
}

template <class U>
void ReportFamily(std::string& out) {
  using Family = detail::Family<U>;
  using C = FixConstants<typename Family::Fixed>;
  ReportTable<typename Family::Unsigned>(out);
  ReportTable<typename Family::Signed>(out);
  ReportTable<typename Family::Fixed>(out);
  for (const auto* c : C::kConstants) out += "constant " + Bytes(c, sizeof *c) + "\n";
  for (const GlobalText* t : C::kTexts) {
    out += "text " + std::string(t->IsEmptyText() ? "-" : t->Chars()) + "\n";
    if (!t->IsEmptyText()) {
      seen.texts.push_back(const_cast<char*>(t->Chars()) - sizeof(TextBlock));
      seen.globals.push_back(t);
    }
  }
  out += "ready " + std::to_string(C::ConstantsReady) + "\n";
}

// Runs last at exit, after the library's releases: reports whether they freed the text
// blocks in the reverse order of their creation ("reverse"), freed nothing ("none") or else
// ("other"); how many blocks other than the tables' are left; how many globals still hold the
// block they had; and how far EmptyText's count is from where it started.
void ReportExit() {
  std::vector<void*> reversed(seen.texts.rbegin(), seen.texts.rend());
  const char* released = heap.freed == reversed ? "reverse" : heap.freed.empty() ? "none" : "other";
  std::size_t left = 0, held = 0;
  for (void* p : heap.live) {
    if (seen.tables.count(p) == 0) ++left;
  }
  for (std::size_t i = 0; i < seen.globals.size(); ++i) {
    if (const_cast<char*>(seen.globals[i]->Chars()) - sizeof(TextBlock) == seen.texts[i]) ++held;
  }
  std::fprintf(stderr, "exit %d %s %zu %zu %d\n", heap.registrations, released, left, held,
               EmptyText.head.count - seen.empty_count);
  std::fflush(stderr);
  _exit(0);
}

struct Report {
  long calls = 0;                   // allocations of the start-up
  std::vector<std::string> lines;  // its tables, constants and texts
  std::string exit;                 // what ReportExit saw
};

// The start-up in a child with the fail_at-th allocation failing, and the exit after it.
Report StartUp(long fail_at, bool refuse) {
  const auto outcome = testing_support::RunInChild([&] {
    heap.fail_at = fail_at;
    heap.refuse = refuse;
    seen.empty_count = EmptyText.head.count;
    std::atexit(&ReportExit);
    RunStartup();
    std::string out = "calls " + std::to_string(heap.calls) + "\n";
    ReportFamily<dbluint<16>>(out);
    ReportFamily<dbluint<32>>(out);
    ReportFamily<dbluint<64>>(out);
    ReportFamily<dbluint<64, unsigned long long>>(out);
    ReportFamily<quaduint<16>>(out);
    ReportFamily<quaduint<32>>(out);
    ReportFamily<quaduint<64>>(out);
    ReportFamily<quaduint<64, unsigned long long>>(out);
    std::fputs(out.c_str(), stderr);
    heap.freed.reserve(seen.texts.size());
    heap.recording = true;
    std::exit(0);
  });
  Report run;
  std::istringstream in(outcome.err);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("calls ")) {
      run.calls = std::stol(line.substr(6));
    } else if (line.starts_with("exit ")) {
      run.exit = line;
    } else {
      run.lines.push_back(line);
    }
  }
  EXPECT_EQ(outcome.exit_code, 0);
  return run;
}

// A table that failed is marked so, with no entries counted.
bool IsFailedTable(const std::string& line) { return line.starts_with("table 0 0 "); }

TEST(StartupHeap, EachFailedAllocationLosesOneTableOrTextAndNoConstant) {
  const Report clean = StartUp(0, false);
  ASSERT_EQ(clean.lines.size(), 8u * (3 + 20 + 20 + 1));
  for (const std::string& line : clean.lines) {
    ASSERT_FALSE(line.starts_with("table 0") || line == "text -" || line == "ready 0") << line;
  }
  // Every text block released at exit, the last created first; one registration for all.
  EXPECT_EQ(clean.exit, "exit 1 reverse 0 0 0");
  ASSERT_GT(clean.calls, 500);

  int tables_lost = 0, texts_lost = 0, failures = 0;
  for (long k = 1; k <= clean.calls && failures < 5; ++k) {
    const Report run = StartUp(k, false);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < clean.lines.size() && i < run.lines.size(); ++i) {
      if (run.lines[i] != clean.lines[i]) changed.push_back(i);
    }
    // At most one table, absent or partly built but marked failed, or one text form, the
    // shared empty text; every constant as in the clean start-up, and everything released.
    bool ok = run.lines.size() == clean.lines.size() && changed.size() <= 1 &&
              run.exit == clean.exit;
    for (std::size_t i : changed) {
      const bool table = IsFailedTable(run.lines[i]), lost_text = run.lines[i] == "text -";
      tables_lost += table ? 1 : 0;
      texts_lost += lost_text ? 1 : 0;
      ok = ok && (table || lost_text);
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "allocation " << k << " failed: " << run.exit << "\n"
                    << (changed.empty() ? std::string("?") : clean.lines[changed[0]]) << "\n"
                    << (changed.empty() ? std::string("?") : run.lines[changed[0]]);
    }
  }
  std::printf("%ld allocations: %d lost a table, %d a text form\n", clean.calls, tables_lost,
              texts_lost);
  // Both kinds of loss are reached: the tables and the texts go through the failing heap.
  EXPECT_GT(tables_lost, 0);
  EXPECT_GT(texts_lost, 0);
}

// With every registration at exit refused the texts stay with their globals until the end:
// nothing is freed, every block is still held.
TEST(StartupHeap, RefusedRegistrationKeepsTheTexts) {
  const Report run = StartUp(0, true);
  std::istringstream in(run.exit);
  std::string word, released;
  int registrations = 0;
  std::size_t left = 0, held = 0;
  int empty_count_change = -1;
  in >> word >> registrations >> released >> left >> held >> empty_count_change;
  EXPECT_GE(registrations, 1);
  EXPECT_EQ(released, "none");
  EXPECT_EQ(left, 160u);
  EXPECT_EQ(held, 160u);
  EXPECT_EQ(empty_count_change, 0);
}

}  // namespace
}  // namespace numbers
