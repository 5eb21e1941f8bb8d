/*
 * Puts together the text of the About box from translated sentences and the facts the caller
 * collected. Each sentence passes through translate and then Filled, which is given the values for
 * the places marked %1. The pieces are appended in reading order, with blank lines around the
 * licence notice.
 */
#include "window/about_text.h"

#include <QCoreApplication>

#include "window_parts/filled_text.h"

namespace tolvan::window {

std::string ProgramVersion() {
    return TOLVAN_VERSION;
}

std::string AboutText(const AboutFacts& facts) {
    std::string text =
        Filled(QCoreApplication::translate("AboutText", "Tolvan Viewer %1"), {facts.version}) +
        "\r\n";
    text += Filled(QCoreApplication::translate(
                "AboutText",
                "The end-of-game statistics of Homeworld as tables, and a history of the games.")) +
            "\r\n";
    text += "\r\n";
    text += Filled(QCoreApplication::translate(
                "AboutText",
                "This program is free software: you can redistribute it and/or modify it under "
                "the terms of the GNU General Public License as published by the Free Software "
                "Foundation, either version 3 of the License, or (at your option) any later "
                "version. It comes with no warranty; see the GNU General Public License for "
                "details.")) +
            "\r\n";
    text += "\r\n";
    // Form1::ShowAbout leaves historyFile empty when the history is not enabled; the line then
    // says so instead of ending in an empty name.
    text += facts.historyFile.empty()
                ? Filled(QCoreApplication::translate("AboutText",
                                                     "History of games: none; games are not kept"))
                : Filled(QCoreApplication::translate("AboutText", "History of games: %1"),
                         {facts.historyFile});
    text += "\r\n";
    text += Filled(QCoreApplication::translate("AboutText", "Settings file: %1"),
                   {facts.settingsFile}) +
            "\r\n";
    // The last line gets no line break, so the text does not end in an empty line.
    text += Filled(QCoreApplication::translate("AboutText", "Window preferences: %1"),
                   {facts.preferencesFile});
    return text;
}

}  // namespace tolvan::window
