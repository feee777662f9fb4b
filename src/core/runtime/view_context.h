#pragma once

#include <QtGui/QColor> // header-only use here: the core library does not link Qt Gui
#include <QString>
#include <QStringList>

#include <functional>

// A choice dialog with check rows (audio or subtitle tracks): what the calling
// screen is asked to show.
struct ChoiceDialogRequest {
    QString title;
    QStringList rows; // row texts as shown
    int markedIndex = -1;
    // A list of actions rather than a setting: choosing a row closes at once, no "OK".
    bool choosesAtOnce = false;
    int width = 400;
    int height = 0;
    QColor background;
};

// What repositories ask of the screen that called them: dialogs and toasts.
// The app shell implements it over its QML dialogs; tests implement it with a
// recorder, so that the logic behind a dialog is tested without a window.
// UI thread only.
class ViewContext {
public:
    virtual ~ViewContext() = default;

    // Queued; each toast stays on screen for one second.
    virtual void showToast(const QString &message) = 0;
    // The no-connection view over the whole window; its "Reload" button runs reload.
    virtual void showNoConnectAlert(std::function<void()> reload) = 0;
    // onChosen gets the marked row when the user presses "OK"; "Cancel" calls nothing.
    virtual void showChoiceDialog(const ChoiceDialogRequest &request, std::function<void(int)> onChosen) = 0;
};
