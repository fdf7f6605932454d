#pragma once
// The numbers of the messages the program's code shows, one name each (the language tables give
// the texts; the German ones are quoted). The captions of the action boxes are in the action
// table, the texts of the window's controls in the control targets.

namespace kw::msg {

// The categories: "Internet Explorer" ... "gewählte PlugIns", one after the other.
inline constexpr int kFirstCategory = 4;

// Toolbar tooltips.
inline constexpr int kOwnFolderSet = 13;            // "Eigenen Ordner festlegen"
inline constexpr int kOwnFolderReset = 14;          // "Eigene Ordner zurücksetzen"
inline constexpr int kIndexDatActivate = 15;        // "löschen der index.dat des IE aktivieren"
inline constexpr int kIndexDatDeactivate = 16;      // "... deaktivieren"
inline constexpr int kHideOptionsActivate = 348;    // "'Lösch-Optionen ausblenden' aktivieren"
inline constexpr int kHideOptionsDeactivate = 349;  // "... deaktivieren"
inline constexpr int kShutDownActivate = 383;  // "Option 'nach Löschen Herunterfahren' aktivieren"
inline constexpr int kShutDownDeactivate = 384;  // "... deaktivieren"

// Confirmations in the report box: "Option '...' aktiviert" / "deaktiviert".
inline constexpr int kSettingsSaved = 122;
inline constexpr int kPositionSaved = 123;
inline constexpr int kSaveOnExitOff = 124;
inline constexpr int kSaveOnExitOn = 125;
inline constexpr int kAllSelected = 126;       // "Alle Löschaktionen ausgewählt"
inline constexpr int kNoneSelected = 127;      // "Alle Löschaktionen abgewählt"
inline constexpr int kRunLogOff = 128;         // the next number says "aktiviert"
inline constexpr int kErrorLogOff = 130;       // the next number says "aktiviert"
inline constexpr int kLogsOverwriteOff = 132;  // the next number says "aktiviert"
inline constexpr int kIEOfflineOff = 134;
inline constexpr int kIEOfflineOn = 135;
inline constexpr int kIndexDatOff = 136;
inline constexpr int kIndexDatOn = 137;
inline constexpr int kFirstClearMode = 143;  // "... normales Löschen' aktiviert", then 144, 145
inline constexpr int kSecureCount = 146;     // "Anzahl Überschreibvorgänge = $Count$"
inline constexpr int kSystemTempOff = 147;
inline constexpr int kSystemTempOn = 148;  // ends with "System-Temp-Verzeichnis: "
inline constexpr int kClearAllOn = 150;    // "Alles löschen aktiviert"
inline constexpr int kClearAllOff = 151;
inline constexpr int kCategoryUnticked = 152;  // "Alle Löschaktionen für $Text$ abgewählt"
inline constexpr int kCategoryTicked = 153;
inline constexpr int kLogsDeleted = 156;     // "Kehrwisch-Logdateien gelöscht"
inline constexpr int kLanguageGerman = 223;  // "Sprachdatei für 'Deutsch' aktiviert"
inline constexpr int kHideOptionsOn = 350;
inline constexpr int kHideOptionsOff = 351;
inline constexpr int kExportedToIni = 354;
inline constexpr int kExportedToRegistry = 375;
inline constexpr int kShutDownOn = 381;  // "Option 'nach Löschen Herunterfahren' aktiviert"
inline constexpr int kShutDownOff = 382;
inline constexpr int kAutoCompletePWDeleted = 386;
inline constexpr int kAutoCompletePWKept = 387;
inline constexpr int kLowTempOn = 394;
inline constexpr int kLowTempOff = 395;

// The run and its report.
inline constexpr int kDeleteLogsCaption = 112;  // "Logdateien löschen"
inline constexpr int kNothingChosen = 155;      // "Keine Löschaktionen ausgewählt"
inline constexpr int kDeleteLogsQuestion = 157;
inline constexpr int kItems = 158;           // "Einträge/Dateien"
inline constexpr int kItem = 159;            // "Eintrag/Datei"
inline constexpr int kDeletedCount = 160;    // "Gelöschte Anzahl:"
inline constexpr int kDeletedSize = 161;     // "Gelöschte Datenmenge:"
inline constexpr int kIECookies = 203;       // "Cookies des IE"
inline constexpr int kIECache = 204;         // "Cache des IE"
inline constexpr int kIEHistory = 205;       // "Verlauf des IE"
inline constexpr int kIETypedUrls = 206;     // "URLs des IE"
inline constexpr int kIEAutoComplete = 207;  // "AutoComplete-Einträge des IE"
inline constexpr int kNetscapeCache = 209;   // "Cache des Netscape/Mozilla"
inline constexpr int kNoNetscapeCache = 210;
inline constexpr int kNoOperaFolder = 214;  // "Opera-Ordner nicht gefunden !"
inline constexpr int kUserTemp = 215;       // "User-Temp-Verzeichnis"
inline constexpr int kSystemTemp = 216;     // "System-Temp-Verzeichnis"
inline constexpr int kRunLogFrom = 329;     // "Löschvorgang vom:"
inline constexpr int kProfileMissing = 330;
inline constexpr int kNoProfileChosen = 331;
inline constexpr int kChooseProfileFirst = 332;
inline constexpr int kNoProfileFound = 333;
inline constexpr int kNoDetails = 363;     // "Detailansicht nicht möglich"
inline constexpr int kProfileInUse = 396;  // "Profile $Path$ wird gerade benutzt"

// Questions and hints.
inline constexpr int kNeedAdminRights = 166;
inline constexpr int kRecycleWithMethod2 = 168;  // the recycle bin and the method "Papierkorb"
inline constexpr int kShortcutMade = 194;        // "Verknüpfung auf dem Desktop erstellt."
inline constexpr int kChooseProfileForCookies = 252;
inline constexpr int kChooseOperaProfile = 138;  // "Wählen Sie den Profile-Ordner von Opera !"
inline constexpr int kOperaCacheAdapted = 141;
inline constexpr int kChooseOperaCache = 142;  // "Wählen Sie den Cache-Ordner von Opera !"
inline constexpr int kRemoveProfile = 167;     // "Soll das Profile $Number$ entfernt werden ?"
inline constexpr int kInvalidParameter = 334;
inline constexpr int kReallyDeleteDropped = 367;
inline constexpr int kYes = 368;
inline constexpr int kNo = 369;
inline constexpr int kOk = 169;
inline constexpr int kDontShowAgain = 370;  // "Diese Meldung nicht mehr zeigen"

// Windows and their buttons.
inline constexpr int kAboutTitle = 177;  // "   Info zu"
inline constexpr int kUpdateInfo = 170;
inline constexpr int kAboutDescription = 171;
inline constexpr int kAboutFeatures = 172;
inline constexpr int kAboutWarning = 173;
inline constexpr int kAboutDisclaimer = 174;
inline constexpr int kHomePage = 175;
inline constexpr int kMail = 176;
inline constexpr int kAboutBy = 178;  // "Programm von"
inline constexpr int kForum = 373;
inline constexpr int kLinkTitle = 188;        // "Kehrwisch  Auto-Verknüpfung erstellen"
inline constexpr int kLinkFirstButton = 189;  // "Auf dem Desktop", then the other places
inline constexpr int kLinkExplanation = 193;
inline constexpr int kOperaWindowTitle = 90;     // "Opera-Profile auswählen"
inline constexpr int kAddProfile = 91;           // "Profile hinzufügen"
inline constexpr int kRemoveProfileButton = 92;  // "Profile entfernen"
inline constexpr int kChangePath = 344;          // "Pfad ändern"
inline constexpr int kProfilePath = 345;         // "Profile-Pfad"
inline constexpr int kCachePath = 346;           // "Cache-Pfad"
inline constexpr int kProfileWindowTitle = 238;
inline constexpr int kProfileApply = 239;
inline constexpr int kProfileClose = 240;
inline constexpr int kCookieListTitle = 241;  // "Cookies beim Löschen auslassen"
inline constexpr int kCookieCounter = 242;    // "gewählte Cookies:"
inline constexpr int kApply = 243;            // "Übernehmen"
inline constexpr int kClose = 251;            // "Schließen"
inline constexpr int kTickAll = 253;          // "alle auswählen"
inline constexpr int kTickNone = 254;
inline constexpr int kHelpTitle = 255;  // "   Tipp zu"
inline constexpr int kHelpFirstLabel = 256;
inline constexpr int kHelpClose = 263;
inline constexpr int kSearch = 360;
inline constexpr int kSearchNext = 361;
inline constexpr int kExpandAll = 364;
inline constexpr int kCollapseAll = 365;
inline constexpr int kKeepDomain = 391;  // "alle Cookies der Domain auslassen"
inline constexpr int kForgetDomain = 392;

// Plug-ins.
inline constexpr int kPlugInsWithoutFile = 149;  // "Die PlugIns konnten nicht aktiviert ..."
inline constexpr int kNoPlugInFile = 154;        // "Es wurde keine PlugIn-Datei im ..."
inline constexpr int kPlugInListTitle = 248;     // "PlugIns auswählen"
inline constexpr int kPlugInCounter = 249;       // "gewählte PlugIns:"
inline constexpr int kActivate = 250;            // "Aktivieren"
inline constexpr int kInactiveUntil = 277;       // "inaktiv bis:  "
inline constexpr int kTaskActive = 355;          // "Task noch aktiv"
inline constexpr int kTaskStillRunning = 356;  // "Das Plugin '$Plugin$' ... der Task '$Task$' ..."
inline constexpr int kCheckPlugIns = 371;      // "Prüfen"
inline constexpr int kCheckPlugInsTip = 372;

// Own folders.
inline constexpr int kOwnFolderPrompt = 162;     // "Wählen Sie den Ordner für $Enter$ ..."
inline constexpr int kOwnFolderConfirm = 163;    // "Achtung: Beim Löschen werden alle Dateien ..."
inline constexpr int kOwnFolderCaption = 217;    // "Ordner "
inline constexpr int kOwnFilterTitle = 224;      // "Filter für eigene Ordner"
inline constexpr int kOwnFolderList = 225;       // "Eigene Ordner:"
inline constexpr int kOwnFilterList = 226;       // "Filter des gewählten Ordners:"
inline constexpr int kAddFilter = 227;           // "Hinzufügen"
inline constexpr int kRemoveFilter = 228;        // "Entfernen"
inline constexpr int kWithSubfolders = 229;      // "incl. Unterverzeichnisse "
inline constexpr int kCloseFilters = 230;        // "Schließen"
inline constexpr int kNewFilter = 231;           // "Neuer Filter:"
inline constexpr int kFilterWildcards = 232;     // "Platzhalter: * beliebige Zeichen, ..."
inline constexpr int kFilterExamples = 233;      // "Beispiele: *.tmp, *.bak, ~*.*"
inline constexpr int kChangeFolder = 234;        // "Ordner ändern"
inline constexpr int kFilterBadCharacter = 235;  // "Der Filter enthält ein ungültiges Zeichen ..."
inline constexpr int kFilterMixed = 236;       // "Filter zum Löschen und Filter zum Behalten ..."
inline constexpr int kFilterTwice = 237;       // "Dieser Filter ist bereits vorhanden !"
inline constexpr int kOwnListTitle = 244;      // "Eigene Ordner zurücksetzen"
inline constexpr int kOwnListCounter = 245;    // "gewählte Ordner:"
inline constexpr int kOwnListApply = 246;      // "Zurücksetzen"
inline constexpr int kOwnFolder = 247;         // "Eigener Ordner"
inline constexpr int kRemoveEmptied = 276;     // "Verzeichnisstruktur löschen "
inline constexpr int kKeepFiles = 342;         // "Dateien behalten"
inline constexpr int kSecurityQuestion = 388;  // "Sicherheitsabfrage"

// The help text's explanations of the codes that are no actions.
inline constexpr int kHelpAll = 328;
inline constexpr int kHelpIni = 335;
inline constexpr int kHelpHidden = 359;
inline constexpr int kShutDownMenu = 380;  // "nach Löschen Herunterfahren"

// OpenOffice's file history.
inline constexpr int kCommonXmlMissing = 219;     // "Common.xml in '$Path$' nicht gefunden"
inline constexpr int kOpenOfficePathWrong = 220;  // "OpenOffice-Pfad aus 'sversion.ini' ..."
inline constexpr int kSversionMissing = 221;      // "Datei 'sversion.ini' von OpenOffice ..."

// The update check and its window.
inline constexpr int kUpdateClose = 179;
inline constexpr int kUpdateCloseTip = 180;
inline constexpr int kUpdateHomepage = 181;
inline constexpr int kUpdateHomepageTip = 182;
inline constexpr int kUpdateCurrentVersionLabel = 184;
inline constexpr int kUpdateNewerBoth = 185;
inline constexpr int kUpdateCurrent = 186;
inline constexpr int kUpdateCheckFailed = 187;
inline constexpr int kUpdateNewerFinal = 336;
inline constexpr int kUpdateNewerBeta = 337;
inline constexpr int kUpdateCurrentBetaLabel = 338;
inline constexpr int kUpdateCancel = 366;
inline constexpr int kUpdateChangelog = 389;
inline constexpr int kUpdateChangelogTip = 390;

// The Chromium-family browsers: their category, panel, boxes (in box order, 1..7: /CRCO,
// /CRCA, /CRV, /CRU, /CRD, /CRAC, /CRS), help lines and run-log captions in the same order, the
// menu entries and windows, and what the cleaner writes in the run log.
inline constexpr int kChromiumCategory = 397;  // "Chromium-Browser"
inline constexpr int kChromiumPanel = 398;     // "  Chromium-Browser  "
inline constexpr int kChromiumBoxCookies = 399;
inline constexpr int kChromiumBoxCache = 400;
inline constexpr int kChromiumBoxHistory = 401;
inline constexpr int kChromiumBoxTyped = 402;
inline constexpr int kChromiumBoxDownloads = 403;
inline constexpr int kChromiumBoxForms = 404;
inline constexpr int kChromiumBoxSessions = 405;
inline constexpr int kChromiumHelpCookies = 406;  // "löscht die Cookies der Chromium-Browser"
inline constexpr int kChromiumHelpCache = 407;
inline constexpr int kChromiumHelpHistory = 408;
inline constexpr int kChromiumHelpTyped = 409;
inline constexpr int kChromiumHelpDownloads = 410;
inline constexpr int kChromiumHelpForms = 411;
inline constexpr int kChromiumHelpSessions = 412;
inline constexpr int kChromiumCookies = 413;  // "Cookies der Chromium-Browser"
inline constexpr int kChromiumCache = 414;
inline constexpr int kChromiumHistory = 415;
inline constexpr int kChromiumTyped = 416;
inline constexpr int kChromiumDownloads = 417;
inline constexpr int kChromiumForms = 418;
inline constexpr int kChromiumSessions = 419;
inline constexpr int kChromiumMenu = 420;                // "Chromium-Browser" (menu "Extras")
inline constexpr int kChromiumProfilesMenu = 421;        // "Profile auswählen"
inline constexpr int kChromiumCookiesMenu = 422;         // "Cookies auslassen"
inline constexpr int kChromiumProfileWindowTitle = 423;  // "Auswahl der Chromium-Profile"
inline constexpr int kChromiumKeepListStar = 424;        // "Cookie-Ausschlußliste aktiviert"
inline constexpr int kChromiumProfileHeader = 425;       // "=== $Browser$: Profil $Profile$ ==="
inline constexpr int kChromiumProfileInUse = 426;        // "$Browser$ läuft: ..."
inline constexpr int kChromiumProfileMissing = 427;      // "Das Profil $Profile$ existiert nicht"
inline constexpr int kChromiumNoProfileFound = 428;
inline constexpr int kChromiumNotChanged = 429;  // "$Path$ nicht geändert: $Why$", the reasons:
inline constexpr int kChromiumWhyFolder = 430;   // "ein Ordner statt einer Datei"
inline constexpr int kChromiumWhyFile = 431;
inline constexpr int kChromiumWhyLink = 432;
inline constexpr int kChromiumWhyEmpty = 433;
inline constexpr int kChromiumWhyNotDatabase = 434;
inline constexpr int kChromiumWhyUnknownLayout = 435;
inline constexpr int kChromiumWhyLocked = 436;

}  // namespace kw::msg
