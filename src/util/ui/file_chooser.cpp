// Open and save dialogs over QFileDialog.
#include "util/ui/file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zt {

// The '|'-separated fields alternate between description and patterns. For example, "Src
// (*.a;*.b)|*.a;*.b" becomes "Src (*.a *.b)".
QStringList QtNameFilters(const QString& filter) {
    QStringList parts = filter.split('|');
    QStringList out;
    // Steps two fields at a time, so a trailing description with no patterns field is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // Cuts the description at its last " (" so the pattern list is not shown twice. The
        // patterns field rebuilds it.
        qsizetype paren = name.lastIndexOf(" (");
        if (paren >= 0) name.truncate(paren);
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces, while the commands' filters use ';'.
        out << name + " (" + patterns.replace(';', ' ') + ")";
    }
    return out;
}

QStringList TQtFileChooser::ChooseOpenFiles(QWidget* parent, const QString& title,
                                            const QString& filter, const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(QtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString TQtFileChooser::ChooseSaveFile(QWidget* parent, const TSaveRequest& request) {
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters = QtNameFilters(request.Filter);
    dialog.setNameFilters(filters);
    // An index outside the filter list is ignored, and the dialog keeps its own initial filter.
    if (request.FilterIndex >= 0 && request.FilterIndex < filters.size())
        dialog.selectNameFilter(filters[request.FilterIndex]);
    if (!request.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.DefaultSuffix);
    QFileInfo proposed(request.FileName);
    // A relative or bare name leaves the dialog's folder as it is; only the file name part is
    // proposed.
    if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    // An empty QString tells the caller the dialog was cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString TQtFileChooser::ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
    // Qt's static dialog returns an empty string when cancelled, as the interface promises.
    return QFileDialog::getExistingDirectory(parent, title, start);
}

}  // namespace zt
