#pragma once
// Texts between the core (UTF-8, lines ended by CR LF) and Qt.

#include <QString>
#include <string>
#include <string_view>

namespace kw::ui {

inline QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

/// A window title: the language texts may start or end with blanks that only push the title
/// aside on screen.
inline QString Title(std::string_view utf8) { return Q(utf8).trimmed(); }

/// A text to show: CR LF and lone CR become line breaks.
inline QString Shown(std::string_view utf8) {
    QString text = Q(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

/// A caption for a tooltip: without the "&" of the access key.
inline QString WithoutAccessKey(std::string_view utf8) {
    QString text = Q(utf8);
    text.remove(QLatin1Char('&'));
    return text;
}

}  // namespace kw::ui
