#pragma once

// The window's preferences, kept in the platform's settings store (QSettings of the
// application's organisation and name), never in TolvanV.ini, whose format is fixed.

#include <QString>

namespace tolvan::window {

// History > Keep a History of Games; on until the user turns it off.
[[nodiscard]] bool KeepHistoryPreference();
void SetKeepHistoryPreference(bool keep);

// Where the settings store keeps the preferences.
[[nodiscard]] QString PreferencesFile();

}  // namespace tolvan::window
