#pragma once

// The window's preferences, kept in the platform's settings store (QSettings of the
// application's organisation and name), never in TolvanV.ini, whose format is fixed.

#include <QString>

namespace tolvan::window {

// History > Keep a History of Games; on until the user turns it off.
[[nodiscard]] bool KeepHistoryPreference();
void SetKeepHistoryPreference(bool keep);

// Where the settings store keeps the preferences, as the player looks for it: a file, or on
// Windows the registry key of the organisation as regedit names it.
[[nodiscard]] QString PreferencesFile();

// `storeName` (QSettings::fileName) as PreferencesFile shows it. Qt names a registry key with
// a leading '\' and the application's own key last ("\HKEY_CURRENT_USER\Software\Org\App");
// the player is shown "HKEY_CURRENT_USER\Software\Org", as the README names it. A file's name
// stays as it is.
[[nodiscard]] QString ShownPreferencesPlace(const QString& storeName, const QString& application);

}  // namespace tolvan::window
