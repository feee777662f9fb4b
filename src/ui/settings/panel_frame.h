#pragma once

#include <QString>

// How the dialog host frames a settings dialog's content: the title over it, the box
// size, and the QML type (module Norvel) that draws the content.
struct PanelFrame {
    QString title;
    int height = 0;
    int width = 0;
    QString view;
};
