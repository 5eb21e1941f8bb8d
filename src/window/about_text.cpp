#include "window/about_text.h"

namespace tolvan::window {

std::string ProgramVersion() {
    return TOLVAN_VERSION;
}

std::string AboutText(const AboutFacts& facts) {
    std::string text = "Tolvan Viewer " + facts.version + "\r\n";
    text += "The end-of-game statistics of Homeworld as tables, and a history of the games.\r\n";
    text += "\r\n";
    text +=
        "This program is free software: you can redistribute it and/or modify it under the "
        "terms of the GNU General Public License as published by the Free Software Foundation, "
        "either version 3 of the License, or (at your option) any later version. It comes "
        "with no warranty; see the GNU General Public License for details.\r\n";
    text += "\r\n";
    text +=
        "History of games: " +
        (facts.historyFile.empty() ? std::string("none; games are not kept") : facts.historyFile) +
        "\r\n";
    text += "Settings file: " + facts.settingsFile + "\r\n";
    text += "Window preferences: " + facts.preferencesFile;
    return text;
}

}  // namespace tolvan::window
