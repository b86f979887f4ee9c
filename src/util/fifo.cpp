// The debugger's byte queue: a growable buffer released when it runs empty and compacted
// once the consumed part passes 1 KB, so a long debugging run does not grow it.
#include "util/fifo.h"

#include <algorithm>

namespace zt {

std::size_t TFifo::Available() const {
    std::lock_guard guard(lock_);
    return buffer_.size() - readPos_;
}

std::size_t TFifo::Write(std::string_view bytes) {
    std::lock_guard guard(lock_);
    buffer_.append(bytes);
    return bytes.size();
}

std::size_t TFifo::Read(std::string& out, std::size_t count) {
    std::lock_guard guard(lock_);
    std::size_t n = std::min(count, buffer_.size() - readPos_);
    out.assign(buffer_, readPos_, n);
    readPos_ += n;
    if (n == 0 || readPos_ == buffer_.size()) {
        std::string().swap(buffer_);
        readPos_ = 0;
    }
    if (readPos_ > kCompactAfter) {
        buffer_.erase(0, readPos_);
        readPos_ = 0;
    }
    return n;
}

void TFifo::Clear() {
    std::lock_guard guard(lock_);
    std::string().swap(buffer_);
    readPos_ = 0;
}

std::size_t TFifo::ReadPos() const {
    std::lock_guard guard(lock_);
    return readPos_;
}

std::size_t TFifo::WritePos() const {
    std::lock_guard guard(lock_);
    return buffer_.size();
}

}  // namespace zt
