// TBytePort: what the debug link needs of the serial line. The Qt page implements it over
// QSerialPort; tests implement it with a scripted target. Received chunks do not come back
// through this interface: the port's owner hands them to TDebugLink::Receive, in order.
#pragma once

#include <chrono>
#include <string_view>

namespace zt {

class TBytePort {
  public:
    virtual ~TBytePort() = default;

    virtual bool IsOpen() const = 0;
    // Sends the bytes; false when the port refused them.
    virtual bool Write(std::string_view bytes) = 0;
    // Lets up to `time` pass while received chunks keep reaching the link; may return early
    // once a chunk has arrived. The GUI's port returns to its event loop meanwhile (the
    // command runs on a fiber), so the window stays alive and no wait nests an event loop.
    virtual void Wait(std::chrono::milliseconds time) = 0;
    // A steady clock in milliseconds; the link measures its wait bounds with it.
    virtual std::int64_t NowMs() const = 0;
};

}  // namespace zt
