// TPosixSerialPort: the debug link's byte port on a POSIX serial device (a USB serial adapter
// or zenthrasim's pseudo-terminal), for tests and benchmarks that talk to a real line: raw,
// 8 data bits, no parity, 1 stop bit, at a standard baud rate. Received bytes go to OnData.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "debugger/byte_port.h"

namespace zt::test {

class TPosixSerialPort : public TBytePort {
  public:
    TPosixSerialPort() = default;
    ~TPosixSerialPort() override { Close(); }
    TPosixSerialPort(const TPosixSerialPort&) = delete;
    TPosixSerialPort& operator=(const TPosixSerialPort&) = delete;

    // Opens `path` and sets the line up; stale input is discarded, as serial terminals do on
    // opening. Answers an error text, empty when the port is open.
    std::string Open(const std::string& path, int baud) {
        Close();
        speed_t speed = Speed(baud);
        if (speed == B0) return "unsupported baud rate " + std::to_string(baud);
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) return path + ": " + std::strerror(errno);
        termios line{};
        if (tcgetattr(fd_, &line) != 0) return Fail(path);
        cfmakeraw(&line);
        line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        line.c_cflag |= CS8 | CLOCAL | CREAD;
        line.c_cc[VMIN] = 0;
        line.c_cc[VTIME] = 0;
        if (cfsetspeed(&line, speed) != 0 || tcsetattr(fd_, TCSANOW, &line) != 0) return Fail(path);
        tcflush(fd_, TCIOFLUSH);
        return {};
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    bool IsOpen() const override { return fd_ >= 0; }
    bool Write(std::string_view bytes) override {
        while (fd_ >= 0 && !bytes.empty()) {
            ssize_t n = write(fd_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                BytesSent += static_cast<std::uint64_t>(n);
            } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
                return false;
            } else {
                pollfd p{fd_, POLLOUT, 0};
                poll(&p, 1, 10);
            }
        }
        return fd_ >= 0;
    }
    // Waits up to `time` for input, then hands everything that has come to OnData.
    void Wait(std::chrono::milliseconds time) override {
        if (fd_ < 0) return;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(time.count())) <= 0 || !(p.revents & POLLIN)) return;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            BytesReceived += static_cast<std::uint64_t>(n);
            if (OnData) OnData(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    }
    std::int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::function<void(std::string_view)> OnData;
    std::uint64_t BytesSent = 0, BytesReceived = 0;

  private:
    static speed_t Speed(int baud) {
        static constexpr std::pair<int, speed_t> kSpeeds[] = {{9600, B9600},     {19200, B19200},
                                                              {38400, B38400},   {57600, B57600},
                                                              {115200, B115200}, {230400, B230400}};
        for (const auto& [rate, speed] : kSpeeds)
            if (rate == baud) return speed;
        return B0;
    }
    std::string Fail(const std::string& path) {
        std::string text = path + ": " + std::strerror(errno);
        Close();
        return text;
    }

    int fd_ = -1;
};

}  // namespace zt::test
