// The "Setup Comms" dialog.
#include "debugger/ui/setup_port_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "debugger/ui/serial_byte_port.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Shown in lbBaud in this order; Execute turns the chosen text back into a number with toInt, and
// a baud that is not in this list leaves no rate selected.
const char* const kBaudRates[] = {"9600",   "19200",   "38400",   "57600",   "115200", "230400",
                                  "921600", "1200000", "1500000", "2000000", "3000000"};

// Exact, whole-text match. The first of any duplicates is returned, and null when there is none.
// Both lists are searched through this.
QListWidgetItem* FindItem(QListWidget* list, const QString& text) {
    QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

TfSetupPort::TfSetupPort(QWidget* parent) : QDialog(parent) {
    setObjectName("fSetupPort");
    setWindowTitle("Setup Comms");

    auto* portsBox = new QGroupBox("Comm Ports");
    auto* portsLayout = new QVBoxLayout(portsBox);
    lbPorts = new QListWidget;
    lbPorts->setObjectName("lbPorts");
    ePortPath = new QLineEdit;
    ePortPath->setObjectName("ePortPath");
    ePortPath->setPlaceholderText("/dev/ttyUSB0");
    ePortPath->setToolTip("Any serial device or pseudo-terminal path");
    portsLayout->addWidget(lbPorts, 1);
    portsLayout->addWidget(ePortPath);
    auto* scan = new QPushButton("Scan Ports");
    scan->setObjectName("bScanPorts");
    connect(scan, &QPushButton::clicked, this, [this] { ScanPorts(); });
    portsLayout->addWidget(scan, 0, Qt::AlignLeft);
    // Picking a listed port copies its text into the path field. Execute reads only the field, so
    // a path typed afterwards wins over the list.
    connect(lbPorts, &QListWidget::currentTextChanged, ePortPath, &QLineEdit::setText);

    auto* baudBox = new QGroupBox("Baud Rate");
    auto* baudLayout = new QVBoxLayout(baudBox);
    lbBaud = new QListWidget;
    lbBaud->setObjectName("lbBaud");
    for (const char* rate : kBaudRates) lbBaud->addItem(rate);
    baudLayout->addWidget(lbBaud);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(portsBox, 2);
    groups->addWidget(baudBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addWidget(buttons);
    resize(420, 300);
}

bool TfSetupPort::Execute(std::string& port, int& baud) {
    QString name = ToQString(port);
    // Before any scan the list is empty, so the current port is added to it so that it can be
    // shown selected. After a scan the list stays as scanned.
    if (lbPorts->count() == 0 && !name.isEmpty()) lbPorts->addItem(name);
    SelectPort(name);
    ePortPath->setText(name);
    if (QListWidgetItem* item = FindItem(lbBaud, QString::number(baud)))
        lbBaud->setCurrentItem(item);
    // On Cancel, neither `port` nor `baud` is written.
    if (exec() != QDialog::Accepted) return false;
    QString chosen = ePortPath->text().trimmed();
    // A blank path keeps the previous port instead of clearing it.
    if (!chosen.isEmpty()) port = FromQString(chosen);
    if (QListWidgetItem* item = lbBaud->currentItem()) baud = item->text().toInt();
    return true;
}

void TfSetupPort::ScanPorts() {
    // Clearing and refilling the list can move its current item, and the connection above copies
    // that into the path field. The text saved here is put back at the end, so a typed path
    // survives a scan.
    QString current = ePortPath->text();
    lbPorts->clear();
    // Only ports that CanOpen opens (and closes again) right now are listed, so a port held open
    // elsewhere is left out.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (TSerialBytePort::CanOpen(info.systemLocation()))
            lbPorts->addItem(info.systemLocation());
    SelectPort(current);
    ePortPath->setText(current);
}

void TfSetupPort::SelectPort(const QString& name) {
    if (QListWidgetItem* item = FindItem(lbPorts, name)) lbPorts->setCurrentItem(item);
}

}  // namespace zt
