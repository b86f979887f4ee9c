// TFifo: the byte queue between the serial receive handler and the debugger's command code.
// Every operation holds the queue's own lock, so the two sides may run on different threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace zt {

class TFifo {
  public:
    // Bytes between the read and the write position.
    std::size_t Available() const;
    // Appends all of `bytes`; answers the count written.
    std::size_t Write(std::string_view bytes);
    // Takes up to `count` unread bytes into `out` (replacing its content); answers how many.
    std::size_t Read(std::string& out, std::size_t count);
    // Discards every unread byte.
    void Clear();

    // The positions, for checking that the buffer is kept short.
    std::size_t ReadPos() const;
    std::size_t WritePos() const;

  private:
    // Once more than this many bytes have been consumed, the unread rest moves to the front.
    static constexpr std::size_t kCompactAfter = 1024;

    mutable std::mutex lock_;
    std::string buffer_;  // bytes 0 .. WritePos - 1; unread from readPos_
    std::size_t readPos_ = 0;
};

}  // namespace zt
