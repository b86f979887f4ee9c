// "Build and Load Settings": the Spin compiler's and the loader's commands (the tools found on
// the search path offered in their lists, any command typed in), the loader's EEPROM option,
// the top object, the time limits and whether the Debugger page connects after a load.
#pragma once

#include <QDialog>

#include "tools/tool_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zt {

class TfToolSettings : public QDialog {
    Q_OBJECT

  public:
    // `searchPath`: where the offered tools are looked for (the PATH variable's form).
    TfToolSettings(const std::string& searchPath, QWidget* parent = nullptr);

    void SetSettings(const TToolSettings& settings);
    TToolSettings Settings() const;

    QComboBox* SpinCompiler() const { return cbSpinCompiler_; }
    QComboBox* Loader() const { return cbLoader_; }
    QLineEdit* TopObject() const { return edTop_; }

  private:
    QComboBox* NewToolList(const std::vector<TOfferedTool>& offered);
    QString FoundText() const;

    std::string searchPath_;
    QComboBox* cbSpinCompiler_;
    QComboBox* cbLoader_;
    QLineEdit* edEeprom_;
    QLineEdit* edTop_;
    QSpinBox* spBuildSeconds_;
    QSpinBox* spLoadSeconds_;
    QCheckBox* cbConnect_;
};

}  // namespace zt
