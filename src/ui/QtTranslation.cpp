/*
 * Keeps one German Qt translator for the whole program, loaded from Qt's translations folder on
 * first need and installed or removed as the language changes. A failed load is tried again on the
 * next call.
 */
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "session/Language.h"

namespace kw::ui {

bool FollowLanguage(const Language& language) {
    static QTranslator german;
    static bool installed = false;
    if (!language.IsBuiltIn()) {
        if (installed) QCoreApplication::removeTranslator(&german);
        installed = false;
        return true;
    }
    if (installed) return true;
    if (german.isEmpty() &&
        !german.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = QCoreApplication::installTranslator(&german);
    return installed;
}

}  // namespace kw::ui
