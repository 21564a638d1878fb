#include "platform/memory/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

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
}

}  // namespace
