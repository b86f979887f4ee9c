// Code page 1252 bytes to and from QString, through the code page's table.
#include "util/ui/qt_text.h"

#include "util/code_page.h"

namespace zt {

QString ToQString(std::string_view text) {
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        d[i] = QChar(UnicodeOfCp1252(static_cast<unsigned char>(text[i])));
    return out;
}

std::string FromQString(const QString& text) {
    std::string out(static_cast<std::size_t>(text.size()), '\0');
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[static_cast<std::size_t>(i)] = Cp1252OfUnicode(s[i].unicode());
    return out;
}

}  // namespace zt
