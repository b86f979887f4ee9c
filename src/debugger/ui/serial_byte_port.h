// TSerialBytePort: the debug link's byte port over QSerialPort. Any path can be opened (a
// device such as /dev/ttyUSB0 or a pseudo-terminal); received chunks go to OnData in order.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <functional>
#include <string>
#include <string_view>

#include "debugger/byte_port.h"

namespace zt {

class TLinkTasks;

class TSerialBytePort : public QObject, public TBytePort {
    Q_OBJECT

  public:
    explicit TSerialBytePort(TLinkTasks& tasks, QObject* parent = nullptr);

    // Opens the port at `baud`, 8 data bits, no parity, 1 stop bit, DTR on; answers the
    // port's error text, empty on success.
    std::string Open(const std::string& name, int baud);
    // Closes the port (DTR drops, which resets the usual boards).
    void Close();
    // Whether the port can be opened for reading and writing now (closed again at once).
    static bool CanOpen(const QString& name);

    // Each received chunk, on the GUI thread, in arrival order.
    std::function<void(std::string_view)> OnData;
    // The open port failed for good (the device was unplugged, the far side went away), with
    // the port's error text; the port is closed by then.
    std::function<void(const std::string&)> OnLost;

    bool IsOpen() const override;
    bool Write(std::string_view bytes) override;
    void Wait(std::chrono::milliseconds time) override;
    std::int64_t NowMs() const override;

  private:
    void Deliver();

    TLinkTasks& tasks_;
    QSerialPort port_;
};

}  // namespace zt
