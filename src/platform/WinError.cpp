/*
 * Translates POSIX errno values into the Windows error numbers the core logs, and gives each
 * number its German description. WinErrorFromErrno folds many errno values onto one number, so the
 * number alone does not tell which errno caused it. WinErrorText looks the number up in the fixed
 * table kTexts, apart from the mapping; a number without a row there reads as the unknown-error
 * text.
 */
#include "platform/WinError.h"

#include <cerrno>

namespace kw::platform {
namespace {

// Numbers that only this mapping produces.
constexpr WinError kErrorTooManyOpenFiles = 4;
// Being file-local, these reach callers only as numbers, for example 206 for ENAMETOOLONG.
constexpr WinError kErrorNotSameDevice = 17;
constexpr WinError kErrorGenFailure = 31;
constexpr WinError kErrorFilenameTooLong = 206;
constexpr WinError kErrorFileTooLarge = 223;
constexpr WinError kErrorIoDevice = 1117;
constexpr WinError kErrorCantResolveFilename = 1921;

// One row of the description table: a number and its text, a literal that lives as long as the
// program.
struct ErrorText {
    WinError code;
    const char* text;
};

// The descriptions of a German Windows.
constexpr ErrorText kTexts[] = {
    {kErrorSuccess, "Der Vorgang wurde erfolgreich beendet."},
    {kErrorFileNotFound, "Das System kann die angegebene Datei nicht finden."},
    {kErrorPathNotFound, "Das System kann den angegebenen Pfad nicht finden."},
    {kErrorTooManyOpenFiles, "Das System kann die Datei nicht öffnen."},
    {kErrorAccessDenied, "Zugriff verweigert."},
    {kErrorInvalidHandle, "Das Handle ist ungültig."},
    {kErrorNotEnoughMemory,
     "Es ist nicht genügend Speicher verfügbar, um diesen Befehl zu verarbeiten."},
    {kErrorNotSameDevice, "Das System kann die Datei nicht auf ein anderes Laufwerk verschieben."},
    {kErrorWriteFault, "Das System kann nicht auf das angegebene Gerät schreiben."},
    {kErrorGenFailure, "Ein an das System angeschlossenes Gerät funktioniert nicht."},
    {kErrorSharingViolation,
     "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
     "anderen Prozess verwendet wird."},
    {kErrorLockViolation,
     "Der Prozess kann nicht auf die Datei zugreifen, da ein anderer Prozess "
     "einen Teil der Datei gesperrt hat."},
    {kErrorNotSupported, "Die Anforderung wird nicht unterstützt."},
    {kErrorFileExists, "Die Datei ist vorhanden."},
    {kErrorInvalidParameter, "Falscher Parameter."},
    {kErrorDiskFull, "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden."},
    {kErrorInvalidName,
     "Die Syntax für den Dateinamen, Verzeichnisnamen oder die "
     "Datenträgerbezeichnung ist falsch."},
    {kErrorDirNotEmpty, "Das Verzeichnis ist nicht leer."},
    {kErrorAlreadyExists, "Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist."},
    {kErrorFilenameTooLong, "Der Dateiname oder die Erweiterung ist zu lang."},
    {kErrorFileTooLarge, "Die Dateigröße überschreitet die für das Dateisystem zulässige Grenze."},
    {kErrorMoreData, "Weitere Daten sind verfügbar."},
    {kErrorNoMoreItems, "Es sind keine weiteren Daten verfügbar."},
    {kErrorDirectory, "Der Verzeichnisname ist ungültig."},
    {kErrorBadDb, "Die Konfigurationsregistrierungsdatenbank ist beschädigt."},
    {kErrorBadKey, "Der Konfigurationsregistrierungsschlüssel ist ungültig."},
    {kErrorCantOpen, "Der Konfigurationsregistrierungsschlüssel konnte nicht geöffnet werden."},
    {kErrorCantRead, "Der Konfigurationsregistrierungsschlüssel konnte nicht gelesen werden."},
    {kErrorCantWrite, "Der Konfigurationsregistrierungsschlüssel konnte nicht geschrieben werden."},
    {kErrorKeyDeleted,
     "Unzulässiger Vorgang in einem Registrierungsschlüssel, der zum Löschen "
     "markiert wurde."},
    {kErrorIoDevice,
     "Die Anforderung konnte wegen eines E/A-Gerätefehlers nicht ausgeführt werden."},
    {kErrorCantResolveFilename, "Der Name der Datei kann vom System nicht aufgelöst werden."},
};

}  // namespace

// Related errno values fold together: EPERM, EACCES, EROFS and EISDIR all become 5, so a caller
// tests one number for every lack of rights.
WinError WinErrorFromErrno(int err) {
    switch (err) {
        // Only errno 0 gives success; every other value, listed or not, gives a nonzero number.
        case 0:
            return kErrorSuccess;
        case ENOENT:
            return kErrorFileNotFound;
        case ENOTDIR:
            return kErrorPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kErrorAccessDenied;
        case EBADF:
            return kErrorInvalidHandle;
        case ENOMEM:
            return kErrorNotEnoughMemory;
        case EMFILE:
        case ENFILE:
            return kErrorTooManyOpenFiles;
        case EXDEV:
            return kErrorNotSameDevice;
        case EBUSY:
        case ETXTBSY:
            return kErrorSharingViolation;
        // EAGAIN, which is also EWOULDBLOCK on Linux, becomes 33.
        case EAGAIN:
            return kErrorLockViolation;
        case ENOSYS:
        case EOPNOTSUPP:
            return kErrorNotSupported;  // ENOTSUP is the same number on Linux
        case EEXIST:
            // EEXIST yields 183, not 80; 80 has a text in kTexts, but no errno leads to it here.
            return kErrorAlreadyExists;
        case EINVAL:
            return kErrorInvalidParameter;
        case ENOSPC:
        case EDQUOT:
            return kErrorDiskFull;
        case EILSEQ:
            return kErrorInvalidName;
        case ENOTEMPTY:
            return kErrorDirNotEmpty;
        case ENAMETOOLONG:
            return kErrorFilenameTooLong;
        case EFBIG:
            return kErrorFileTooLarge;
        case EIO:
            return kErrorIoDevice;
        case ELOOP:
            return kErrorCantResolveFilename;
        // Any errno not listed, EINTR or ETIMEDOUT for instance, becomes 31, so the log shows a
        // failure rather than success.
        default:
            return kErrorGenFailure;
    }
}

// Scans kTexts in order and returns the text of the first row with the number; a number without a
// row, such as kClassNotRegistered 0x80040154, gives "Unbekannter Fehler.".
std::string WinErrorText(WinError code) {
    for (const ErrorText& entry : kTexts)
        if (entry.code == code) return entry.text;
    return "Unbekannter Fehler.";
}

}  // namespace kw::platform
