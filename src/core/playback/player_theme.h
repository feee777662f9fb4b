#pragma once

#include <QtGlobal>

// The look of the seek bar and the full-screen button in the player overlay.
// Colours are ARGB (QRgb layout).
struct PlayerTheme {
    double seekBarHeight = 3.2;
    double seekBarHoverHeight = 5.6;
    double seekBarAreaHeight = 36;
    double seekBarMargin = 16; // left and right
    quint32 seekBarPlayedColor = 0xFFFFFFFF;
    quint32 seekBarThumbColor = 0xFFFFFFFF;
    double seekBarThumbSize = 12;
    quint32 seekBarColor = 0x3DFFFFFF;         // white at 24 %
    quint32 seekBarBufferedColor = 0x3DFFFFFF; // white at 24 %
    int seekBarTransitionMs = 300;
    int seekBarThumbTransitionMs = 150;
    quint32 buttonColor = 0xFFFFFFFF;

    bool operator==(const PlayerTheme &) const = default;
};
