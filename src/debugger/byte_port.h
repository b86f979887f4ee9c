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
    // Lets up to `time` pass while received chunks keep reaching the link (the GUI runs its
    // input-locked message pump here). May return early once a chunk has arrived. Break
    // entry runs inside the receive handler, and a Qt port does not signal readyRead again
    // while that handler runs: so Wait reads what has arrived and hands it to the link itself.
    virtual void Wait(std::chrono::milliseconds time) = 0;
    // A steady clock in milliseconds; the link measures its wait bounds with it.
    virtual std::int64_t NowMs() const = 0;
};

}  // namespace zt
