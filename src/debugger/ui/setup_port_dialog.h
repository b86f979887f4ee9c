// TfSetupPort: the "Setup Comms" dialog: the serial port (a listed port or any path typed in,
// such as a pseudo-terminal) and the baud rate of the debug link.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QListWidget;

namespace zt {

class TfSetupPort : public QDialog {
    Q_OBJECT

  public:
    explicit TfSetupPort(QWidget* parent = nullptr);

    // Shows the dialog modally with `port` and `baud` selected; on "OK" answers true with
    // the chosen values (each unchanged when nothing is chosen).
    bool Execute(std::string& port, int& baud);
    // "Scan Ports": the system's serial ports that can be opened now.
    void ScanPorts();

    QListWidget* Ports() const { return lbPorts; }
    QListWidget* Bauds() const { return lbBaud; }
    QLineEdit* PortPath() const { return ePortPath; }

  private:
    void SelectPort(const QString& name);

    QListWidget* lbPorts;
    QLineEdit* ePortPath;
    QListWidget* lbBaud;
};

}  // namespace zt
