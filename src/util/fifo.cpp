// The byte queue. Reading releases the buffer when it runs empty and moves the unread bytes
// to the front once more than 1024 have been consumed, so a long run does not grow it.
#include "util/fifo.h"

#include <algorithm>
#include <cstring>

namespace zt {

std::size_t TFifo::Available() const {
    std::lock_guard guard(lock_);
    return buffer_.size() - readPos_;
}

std::size_t TFifo::Write(const std::uint8_t* data, std::size_t count) {
    std::lock_guard guard(lock_);
    buffer_.insert(buffer_.end(), data, data + count);
    return count;
}

std::size_t TFifo::Read(std::uint8_t* data, std::size_t count) {
    std::lock_guard guard(lock_);
    std::size_t n = std::min(count, buffer_.size() - readPos_);
    if (n > 0) std::memcpy(data, buffer_.data() + readPos_, n);
    readPos_ += n;
    if (n == 0 || readPos_ == buffer_.size()) {
        std::vector<std::uint8_t>().swap(buffer_);
        readPos_ = 0;
    } else if (readPos_ > kCompactAfter) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_));
        readPos_ = 0;
    }
    return n;
}

void TFifo::Clear() {
    std::lock_guard guard(lock_);
    std::vector<std::uint8_t>().swap(buffer_);
    readPos_ = 0;
}

std::size_t TFifo::WritePos() const {
    std::lock_guard guard(lock_);
    return buffer_.size();
}

std::size_t TFifo::ReadPos() const {
    std::lock_guard guard(lock_);
    return readPos_;
}

}  // namespace zt
