#pragma once

#include "records/load_failure.h"
#include "ui/dialogs/yes_no_dialog.h"

class AppStrings;

// The message of a playlist whose catalogue could not be loaded: what went wrong, the
// address without its credentials, and two answers with the yes/no question's keys:
// "Change Playlist" (button 0, also Escape and a click outside) and "Retry" (button 1,
// selected at opening). UI thread only.
class LoadFailureDialog : public YesNoDialog {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString noTitle READ noTitle CONSTANT)
public:
    LoadFailureDialog(const LoadFailure &failure, const AppStrings &strings, std::function<void()> retry,
                      std::function<void()> changePlaylist, QObject *parent = nullptr);

    QString address() const { return m_address; }
    QString noTitle() const { return m_noTitle; }

    // What went wrong, in the interface language.
    static QString reasonText(const LoadFailure &failure, const AppStrings &strings);

private:
    QString m_address;
    QString m_noTitle;
};
