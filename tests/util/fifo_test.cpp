// The byte queue: reading, emptying, compaction.
#include "util/fifo.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

TEST(Fifo, ReadsWhatWasWrittenAndEmptiesToZero) {
    TFifo fifo;
    std::uint8_t in[5] = {1, 2, 3, 4, 5}, out[10] = {};
    EXPECT_EQ(fifo.Read(out, 1), 0u);
    fifo.Write(in, 5);
    EXPECT_EQ(fifo.Read(out, 3), 3u);
    EXPECT_EQ(fifo.Available(), 2u);
    EXPECT_EQ(fifo.Read(out, 10), 2u);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(fifo.Available(), 0u);
    EXPECT_EQ(fifo.ReadPos(), 0u);
    EXPECT_EQ(fifo.WritePos(), 0u);
    fifo.Write(in, 5);
    fifo.Clear();
    EXPECT_EQ(fifo.Available(), 0u);
}

TEST(Fifo, CompactsAfterALongRead) {
    TFifo fifo;
    std::vector<std::uint8_t> in(1030), out(1030);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(i);
    fifo.Write(in.data(), in.size());
    EXPECT_EQ(fifo.Read(out.data(), 1025), 1025u);
    EXPECT_EQ(fifo.WritePos(), 5u);
    EXPECT_EQ(fifo.ReadPos(), 0u);
    EXPECT_EQ(fifo.Read(out.data(), 5), 5u);
    EXPECT_EQ(out[0], static_cast<std::uint8_t>(1025));
}

}  // namespace
}  // namespace zt
