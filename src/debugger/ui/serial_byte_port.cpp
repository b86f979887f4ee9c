// The QSerialPort adapter of the debug link.
#include "debugger/ui/serial_byte_port.h"

#include <QElapsedTimer>

#include "debugger/ui/link_tasks.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

void ApplyLineSettings(QSerialPort& port, int baud) {
    port.setBaudRate(baud);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

}  // namespace

TSerialBytePort::TSerialBytePort(TLinkTasks& tasks, QObject* parent)
    : QObject(parent), tasks_(tasks) {
    connect(&port_, &QSerialPort::readyRead, this, [this] { Deliver(); });
    // An unplugged adapter reports a resource error; a line whose far side closed (a
    // pseudo-terminal) fails every read, with a stale reason.
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (!port_.isOpen()) return;
        std::string text;
        if (error == QSerialPort::ResourceError)
            text = FromQString(port_.errorString());
        else if (error == QSerialPort::ReadError)
            text = "the port can no longer be read";
        else
            return;
        port_.close();
        if (OnLost) OnLost(text);
    });
}

std::string TSerialBytePort::Open(const std::string& name, int baud) {
    if (port_.isOpen()) port_.close();
    port_.setPortName(ToQString(name));
    ApplyLineSettings(port_, baud);
    if (!port_.open(QIODevice::ReadWrite)) return FromQString(port_.errorString());
    port_.setDataTerminalReady(true);
    return {};
}

void TSerialBytePort::Close() {
    if (port_.isOpen()) port_.close();
}

bool TSerialBytePort::CanOpen(const QString& name) {
    QSerialPort probe;
    probe.setPortName(name);
    if (!probe.open(QIODevice::ReadWrite)) return false;
    probe.close();
    return true;
}

bool TSerialBytePort::IsOpen() const {
    return port_.isOpen();
}

bool TSerialBytePort::Write(std::string_view bytes) {
    if (!port_.isOpen()) return false;
    qint64 written = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    port_.flush();
    return written == static_cast<qint64>(bytes.size());
}

// Inside a command the fiber stops here and the event loop runs on. Outside one (the page
// ending while a command still ran) the wait reads the port itself, processing no events.
void TSerialBytePort::Wait(std::chrono::milliseconds time) {
    if (tasks_.Wait(time) || !port_.isOpen()) return;
    if (port_.bytesAvailable() == 0) port_.waitForReadyRead(static_cast<int>(time.count()));
    Deliver();
}

std::int64_t TSerialBytePort::NowMs() const {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void TSerialBytePort::Deliver() {
    QByteArray data = port_.readAll();
    if (!data.isEmpty() && OnData)
        OnData(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (!data.isEmpty()) tasks_.Wake();
}

}  // namespace zt
