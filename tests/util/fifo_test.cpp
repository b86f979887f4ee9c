// The debugger's byte queue: partial reads, emptying, compaction and clearing.
#include "util/fifo.h"

#include <gtest/gtest.h>

#include <thread>

namespace zt {
namespace {

// Five bytes are written, and reading 3 gives "abc". Reading 10 then returns only the 2 left.
// Emptying the queue puts both positions back to 0. A read from an empty queue returns 0 and
// leaves out empty, so Read replaces out rather than appending.
TEST(Fifo, PartialReadsThenEmptyResetsPositions) {
    TFifo fifo;
    fifo.Write("abcde");
    std::string out;
    EXPECT_EQ(fifo.Read(out, 3), 3u);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(fifo.Available(), 2u);
    EXPECT_EQ(fifo.Read(out, 10), 2u);
    EXPECT_EQ(out, "de");
    EXPECT_EQ(fifo.Available(), 0u);
    EXPECT_EQ(fifo.ReadPos(), 0u);
    EXPECT_EQ(fifo.WritePos(), 0u);
    EXPECT_EQ(fifo.Read(out, 1), 0u);
    EXPECT_EQ(out, "");
}

// The last five of 1030 bytes are marked '0' to '4'. Reading 1025 takes the read position past
// 1024, so the 5 unread bytes are expected to move to the front: ReadPos 0, WritePos 5.
TEST(Fifo, ReadPastOneKilobyteCompacts) {
    TFifo fifo;
    std::string bytes(1030, 'x');
    for (int i = 0; i < 5; ++i) bytes[1025 + i] = static_cast<char>('0' + i);
    fifo.Write(bytes);
    std::string out;
    EXPECT_EQ(fifo.Read(out, 1025), 1025u);
    EXPECT_EQ(fifo.ReadPos(), 0u);
    EXPECT_EQ(fifo.WritePos(), 5u);
    EXPECT_EQ(fifo.Read(out, 5), 5u);
    EXPECT_EQ(out, "01234");
}

TEST(Fifo, ClearDropsUnreadBytes) {
    TFifo fifo;
    fifo.Write("abc");
    fifo.Clear();
    EXPECT_EQ(fifo.Available(), 0u);
    fifo.Write("d");
    std::string out;
    fifo.Read(out, 5);
    EXPECT_EQ(out, "d");
}

// A writer thread and a reader thread see every byte once, in order.
TEST(Fifo, WriterAndReaderOnTwoThreadsKeepOrder) {
    TFifo fifo;
    constexpr int kBytes = 20000;
    // The writer adds one byte at a time while the reader takes up to 97 at a time.
    std::thread writer([&] {
        for (int i = 0; i < kBytes; ++i) fifo.Write(std::string(1, static_cast<char>(i & 0xFF)));
    });
    std::string received, part;
    // A read that finds nothing leaves part empty, so the loop just tries again.
    while (static_cast<int>(received.size()) < kBytes) {
        fifo.Read(part, 97);
        received += part;
    }
    writer.join();
    // Byte i must equal i & 0xFF. A dropped or doubled byte shifts every later one out of this
    // pattern.
    for (int i = 0; i < kBytes; ++i)
        ASSERT_EQ(static_cast<unsigned char>(received[i]), i & 0xFF) << i;
}

}  // namespace
}  // namespace zt
