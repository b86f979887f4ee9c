// The message box's line layout: short messages move down one line.
#include "util/message_lines.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(MessageBoxLines, ShortMessagesStartOnTheSecondLine) {
    using L = std::vector<std::string>;
    EXPECT_EQ(MessageBoxLines("Saved."), (L{" ", "Saved."}));
    EXPECT_EQ(MessageBoxLines("a\r\nb"), (L{" ", "a", "b"}));
    EXPECT_EQ(MessageBoxLines("a\r\nb\r\nc"), (L{"a", "b", "c"}));
    EXPECT_EQ(MessageBoxLines(""), (L{" "}));
}

}  // namespace
}  // namespace zt
