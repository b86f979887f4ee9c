// A byte queue between the serial line's receive handler and the debugger's command code.
// Every operation holds the queue's lock, so the two sides may run on different threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zt {

class TFifo {
  public:
    std::size_t Available() const;
    std::size_t Write(const std::uint8_t* data, std::size_t count);
    // Takes up to `count` unread bytes; the number taken.
    std::size_t Read(std::uint8_t* data, std::size_t count);
    void Clear();

    // Where the next byte is written and read; kept short (see Read).
    std::size_t WritePos() const;
    std::size_t ReadPos() const;

  private:
    static constexpr std::size_t kCompactAfter = 1024;
    mutable std::mutex lock_;
    std::vector<std::uint8_t> buffer_;  // bytes [0, WritePos); unread from readPos_
    std::size_t readPos_ = 0;
};

}  // namespace zt
