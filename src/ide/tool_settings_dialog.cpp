// The build and load settings dialog.
#include "ide/tool_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Shown under the form as a wrapped help label.
const char* const kPlaceholders =
    "Placeholders: {top} the build's top object, {topdir} the chosen top object's folder, "
    "{spin} the library's Spin folder, {binary} the image, {port} and {baud} the Debugger "
    "page's serial port and baud rate, {eeprom} the EEPROM option on \"Load EEPROM\" (nothing "
    "on \"Load RAM\"). Arguments are passed to the tool as they stand, without a shell: put "
    "a path with blanks in double quotes.";

// The range starts at 1, so a limit of zero cannot be chosen; setValue clamps anything outside the
// range, so 0 becomes 1 and 5000 becomes 3600.
QSpinBox* NewSeconds(int maximum) {
    auto* box = new QSpinBox;
    box->setRange(1, maximum);
    box->setSuffix(" s");
    return box;
}

// The names of the offered programs found on the search path, else "none".
QString FoundNames(const std::vector<TOfferedTool>& offered, const std::string& searchPath) {
    // Each tool is checked alone by passing it as a one-element list; its program name is listed
    // when at least one of its commands is found. With two offered tools of which one is found,
    // only that one's name is shown.
    QStringList names;
    for (const TOfferedTool& tool : offered)
        if (!FoundToolCommands({tool}, searchPath).empty()) names << tool.Program;
    return names.isEmpty() ? QString("none") : names.join(", ");
}

}  // namespace

// Builds and lays out the widgets but fills none of them; SetSettings gives them their values.
// searchPath_ is set in the initializer list, before the lists below read it.
TfToolSettings::TfToolSettings(const std::string& searchPath, QWidget* parent)
    : QDialog(parent), searchPath_(searchPath) {
    setObjectName("fToolSettings");
    setWindowTitle("Build and Load Settings");
    cbSpinCompiler_ = NewToolList(kOfferedSpinCompilers);
    cbSpinCompiler_->setObjectName("cbSpinCompiler");
    cbLoader_ = NewToolList(kOfferedLoaders);
    cbLoader_->setObjectName("cbLoader");
    edEeprom_ = new QLineEdit;
    edEeprom_->setObjectName("edEepromOption");
    edTop_ = new QLineEdit;
    edTop_->setObjectName("edTopObject");
    // The shipped top object is only shown as a placeholder; an empty field reads back from
    // Settings as an empty string.
    edTop_->setPlaceholderText(kShippedTopObject);
    spBuildSeconds_ = NewSeconds(3600);
    spLoadSeconds_ = NewSeconds(3600);
    cbConnect_ = new QCheckBox("Connect the Debugger page to the port after a load");
    cbConnect_->setObjectName("cbConnectAfterLoad");

    auto* form = new QFormLayout;
    form->addRow("&Spin compiler:", cbSpinCompiler_);
    form->addRow("&Loader:", cbLoader_);
    form->addRow("&EEPROM option:", edEeprom_);
    form->addRow("&Top object:", edTop_);
    form->addRow("Spin compiler time &limit:", spBuildSeconds_);
    form->addRow("Loader time l&imit:", spLoadSeconds_);
    // The empty label puts the check box in the field column, under the other controls.
    form->addRow("", cbConnect_);
    // The found tools are worked out once, when the dialog is built, from searchPath_.
    auto* found = new QLabel(FoundText());
    found->setObjectName("lFoundTools");
    found->setWordWrap(true);
    auto* help = new QLabel(kPlaceholders);
    help->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Constructing the layout with `this` sets it on the dialog, so the form and every widget
    // added here become the dialog's children.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(found);
    layout->addWidget(help);
    layout->addWidget(buttons);
    setMinimumWidth(640);
}

// The offered commands of the tools on the search path first, then the others.
QComboBox* TfToolSettings::NewToolList(const std::vector<TOfferedTool>& offered) {
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    std::vector<std::string> found = FoundToolCommands(offered, searchPath_);
    for (const std::string& command : found) box->addItem(ToQString(command));
    for (const TOfferedTool& tool : offered)
        if (box->findText(tool.Template) < 0) box->addItem(tool.Template);
    return box;
}

QString TfToolSettings::FoundText() const {
    return "Found on the search path: Spin compilers: " +
           FoundNames(kOfferedSpinCompilers, searchPath_) +
           "; loaders: " + FoundNames(kOfferedLoaders, searchPath_) + ".";
}

void TfToolSettings::SetSettings(const TToolSettings& s) {
    // On an editable list this sets the edit text even when the command is not among the items.
    cbSpinCompiler_->setCurrentText(ToQString(s.SpinCompiler));
    cbLoader_->setCurrentText(ToQString(s.Loader));
    edEeprom_->setText(ToQString(s.EepromOption));
    edTop_->setText(ToQString(s.TopObject));
    // Values outside 1 to 3600 are clamped by the spin boxes.
    spBuildSeconds_->setValue(s.BuildSeconds);
    spLoadSeconds_->setValue(s.LoadSeconds);
    cbConnect_->setChecked(s.ConnectAfterLoad);
}

TToolSettings TfToolSettings::Settings() const {
    TToolSettings s;
    // Surrounding blanks are dropped from each text: "  cmd  " is returned as "cmd".
    s.SpinCompiler = FromQString(cbSpinCompiler_->currentText().trimmed());
    s.Loader = FromQString(cbLoader_->currentText().trimmed());
    s.EepromOption = FromQString(edEeprom_->text().trimmed());
    s.TopObject = FromQString(edTop_->text().trimmed());
    s.BuildSeconds = spBuildSeconds_->value();
    s.LoadSeconds = spLoadSeconds_->value();
    s.ConnectAfterLoad = cbConnect_->isChecked();
    return s;
}

}  // namespace zt
