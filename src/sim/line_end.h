// The far end of the top object's terminal line: where emitted bytes go and received bytes come
// from (standard input/output, a pseudo-terminal, a file, or a test's byte queues).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace zt {

class TLineEnd {
  public:
    virtual ~TLineEnd() = default;
    // A byte from the far end when one is waiting now; false when none is.
    virtual bool Receive(std::uint8_t& byte) = 0;
    virtual void Send(std::uint8_t byte) = 0;
};

// Byte queues a test fills and reads.
class TQueueLine : public TLineEnd {
  public:
    std::deque<std::uint8_t> Input;
    std::string Output;

    void Feed(const std::string& bytes) { Input.insert(Input.end(), bytes.begin(), bytes.end()); }
    bool Receive(std::uint8_t& byte) override {
        if (Input.empty()) return false;
        byte = Input.front();
        Input.pop_front();
        return true;
    }
    void Send(std::uint8_t byte) override { Output += static_cast<char>(byte); }
};

}  // namespace zt
