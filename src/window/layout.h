#pragma once

// Places, sizes and captions of the main window's controls, in twips from the top-left corner
// of the client area, and the fitting of the table and the file list to the window's size.

#include <QCoreApplication>
#include <QString>
#include <array>
#include <string>
#include <string_view>

namespace tolvan::window {

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct CaptionedPlace {
    Place place;
    std::string_view caption;
};

// Kept on purpose: two captions of two versions, "v1.1" with three spaces before a file is
// opened, "v1.2" and a backslash after; players know the window by them.
inline constexpr std::string_view kStartCaption =
    QT_TRANSLATE_NOOP("tolvan::window::Form1", "Tolvan Viewer   v1.1");
// The caption of an opened file is this followed by the file's name, ampersands removed.
inline constexpr std::string_view kFileCaptionPrefix =
    QT_TRANSLATE_NOOP("tolvan::window::Form1", "Tolvan Viewer v1.2  \\");

inline constexpr int kClientWidth = 8325;
inline constexpr int kClientHeight = 4035;
inline constexpr int kWindowLeft = 1350;
inline constexpr int kWindowTop = 2985;

// The view buttons, indexed by the view code they show.
inline constexpr std::array<CaptionedPlace, 14> kViewButtons{{
    {{0, 0, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "RU")},
    {{0, 360, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Damage")},
    {{1920, 0, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Cap Ships")},
    {{2880, 0, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Corvettes")},
    {{3840, 0, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Fighters")},
    {{4800, 0, 1095, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Non-Combat")},
    {{1920, 360, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Cap Ships")},
    {{2880, 360, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Corvettes")},
    {{3840, 360, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Fighters")},
    {{4800, 360, 1095, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Non-Combat")},
    {{1920, 720, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Cap Ships")},
    {{2880, 720, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Corvettes")},
    {{3840, 720, 975, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Fighters")},
    {{4800, 720, 1095, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Non-Combat")},
}};

// Labels 0 to 2 name the ship lists of the button rows; label 3 heads the map selector.
// Kept on purpose: "inital" as the label has always been spelt.
inline constexpr std::array<CaptionedPlace, 4> kLabels{{
    {{1110, 90, 735, 255}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Acquired")},
    {{1110, 450, 735, 255}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Killed")},
    {{1080, 780, 735, 255}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Lost")},
    {{6000, 120, 1935, 255},
     QT_TRANSLATE_NOOP("tolvan::window::Form1", "Select Map for inital ships")},
}};

inline constexpr CaptionedPlace kSetupButton{{0, 720, 975, 375},
                                             QT_TRANSLATE_NOOP("tolvan::window::Form1", "Setup")};
inline constexpr CaptionedPlace kRefreshButton{
    {6000, 720, 855, 375}, QT_TRANSLATE_NOOP("tolvan::window::Form1", "Refresh")};
inline constexpr CaptionedPlace kFileButton{{6960, 720, 975, 375},
                                            QT_TRANSLATE_NOOP("tolvan::window::Form1", "File")};
inline constexpr Place kMapSelector{6000, 360, 1935, 315};
inline constexpr Place kFileList{0, 1200, 4095, 2595};
inline constexpr Place kTable{0, 1200, 8175, 2775};

// Heights of the two texts the font must fit besides the captions: a two-line heading in the
// header row of a table, and one line in a player row.
inline constexpr int kHeaderRowHeight = 400;
inline constexpr int kPlayerRowHeight = 240;

// A caption above in the user's language; they are marked for translation in Form1's context.
[[nodiscard]] inline QString Translated(std::string_view caption) {
    return QCoreApplication::translate("tolvan::window::Form1", std::string(caption).c_str());
}

struct Fit {
    int tableWidth = 0;
    int listHeight = 0;
};

// On every resize: the table spans the window's outer width less 120, and the file list
// reaches 400 above the outer bottom; a window too small for that holds them at 0.
[[nodiscard]] Fit FitToWindow(int outerWidth, int outerHeight, int listTop = kFileList.top);

}  // namespace tolvan::window
