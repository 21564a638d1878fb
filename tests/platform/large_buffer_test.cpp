#include "platform/memory/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <utility>

namespace {

// A vector grows from ordinary allocations into large buffers and back; each block
// must go back the way it came (the sanitizer presets catch a mismatch), and the
// contents must survive every move.
TEST(LargeBuffer, VectorKeepsItsContentsAcrossBothKindsOfBlock) {
  Engine::LargeVector<int64_t> values;
  const size_t large = (size_t{40} << 20) / sizeof(int64_t);  // 40 MB, past the large-buffer size
  for (size_t i = 0; i < large; ++i)
    values.push_back(static_cast<int64_t>(i));
  ASSERT_EQ(values.size(), large);
  EXPECT_EQ(values.front(), 0);
  EXPECT_EQ(values[large / 2], static_cast<int64_t>(large / 2));
  EXPECT_EQ(values.back(), static_cast<int64_t>(large - 1));

  values.resize(1000);
  values.shrink_to_fit();  // back to an ordinary block
  EXPECT_EQ(std::accumulate(values.begin(), values.end(), int64_t{0}), int64_t{999} * 1000 / 2);

  Engine::LargeVector<int64_t> copy(values);
  copy.assign(large, 7);
  EXPECT_EQ(copy[large - 1], 7);
  EXPECT_EQ(values.size(), 1000u);
}

TEST(LargeBuffer, ACountWhoseBytesOverflowIsRefused) {
  Engine::LargeBufferAllocator<int64_t> allocator;
  EXPECT_THROW(static_cast<void>(allocator.allocate(static_cast<size_t>(-1) / 4)), std::bad_array_new_length);
  Engine::LargeArray<int64_t> array;
  array.push_back(1);
  EXPECT_THROW(static_cast<void>(array.Extend(static_cast<size_t>(-1))), std::bad_array_new_length);
  EXPECT_EQ(array.size(), 1u);
}

// Room handed out by Extend must survive every growth, across both kinds of block;
// resize and assign initialise what they add, clear keeps the block for reuse.
TEST(LargeBuffer, ArrayGrowsByExtendAndKeepsItsContents) {
  struct Entry {
    int32_t a, b;
  };
  Engine::LargeArray<Entry> array;
  const size_t large = (size_t{40} << 20) / sizeof(Entry);
  for (size_t written = 0; written < large;) {
    const size_t n = 1 + written % 7;
    Entry* room = array.Extend(n);
    for (size_t i = 0; i < n; ++i)
      room[i] = {static_cast<int32_t>(written + i), -static_cast<int32_t>(written + i)};
    written += n;
  }
  ASSERT_GE(array.size(), large);
  bool intact = true;
  for (size_t i = 0; i < array.size(); ++i)
    intact &= array[i].a == static_cast<int32_t>(i) && array[i].b == -static_cast<int32_t>(i);
  EXPECT_TRUE(intact);

  array.resize(3);
  array.resize(5);
  EXPECT_EQ(array[2].a, 2);
  EXPECT_EQ(array[4].a, 0);
  EXPECT_EQ(array[4].b, 0);

  Engine::LargeArray<Entry> moved(std::move(array));
  EXPECT_EQ(moved.size(), 5u);
  EXPECT_TRUE(array.empty());
  moved.assign(4, Entry{7, 8});
  EXPECT_EQ(moved.size(), 4u);
  EXPECT_EQ(moved[3].b, 8);
  moved.clear();
  moved.push_back({1, 2});
  EXPECT_EQ(moved.end() - moved.begin(), 1);

  // an element pushed onto its own table, just as the table has to move
  Engine::LargeArray<Entry> own;
  own.push_back({5, 6});
  own.reserve(1);
  for (int i = 0; i < 20; ++i)
    own.push_back(own[0]);
  EXPECT_EQ(own[20].a, 5);
  EXPECT_EQ(own[20].b, 6);

  // the first block comes with the call that fills it
  Engine::LargeArray<Entry> assigned, resized;
  assigned.assign(100, Entry{3, 4});
  resized.resize(100);
  EXPECT_EQ(assigned[99].b, 4);
  EXPECT_EQ(resized[99].a, 0);
  EXPECT_EQ(assigned.size(), 100u);
  EXPECT_EQ(resized.size(), 100u);
}

}  // namespace
