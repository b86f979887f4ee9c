// The open and save dialogs the file commands use, behind a small interface so that a test
// can answer them. Filters are given in the "Description|patterns|..." form of the commands.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zt {

struct TSaveRequest {
    QString Title;
    QString Filter;
    QString FileName;       // proposed path
    QString DefaultSuffix;  // without the dot; empty for none
    int FilterIndex = 0;    // 0-based entry of Filter preselected
};

class TFileChooser {
  public:
    virtual ~TFileChooser() = default;
    // The chosen files (several allowed); empty when cancelled.
    virtual QStringList ChooseOpenFiles(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& folder) = 0;
    // The chosen name (the dialog asks before overwriting); empty when cancelled.
    virtual QString ChooseSaveFile(QWidget* parent, const TSaveRequest& request) = 0;
    // The chosen folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
};

// The toolkit's own dialogs.
class TQtFileChooser : public TFileChooser {
  public:
    QStringList ChooseOpenFiles(QWidget* parent, const QString& title, const QString& filter,
                                const QString& folder) override;
    QString ChooseSaveFile(QWidget* parent, const TSaveRequest& request) override;
    QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
};

// "Zenthra Source Files (*.pasm;*.zt4)|*.pasm;*.zt4|..." as the dialogs' name filters.
QStringList QtNameFilters(const QString& filter);

}  // namespace zt
