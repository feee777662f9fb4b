#pragma once

#include "records/load_failure.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

class MyApp;
struct ContentState;

// Tells the user when the selected playlist's catalogue could not be loaded, wherever
// that happened (start-up, Connect, a retry): the message with Retry and Change Playlist
// over the screen the user is on, once the splash screen has gone; a toast when the
// saved copy stands in for the provider's. Retry loads the same playlist again behind
// the progress indicator and goes home once it loaded; Change Playlist opens the
// playlist screen unless the user is on it. UI thread only; MyApp owns it.
class LoadFailureNotice : public QObject {
    Q_OBJECT
public:
    explicit LoadFailureNotice(MyApp &app);
    ~LoadFailureNotice() override;

private:
    struct Pending {
        LoadFailure failure;
        bool catalogueKept;
    };

    void onContentState(const ContentState &state);
    // Shows what is pending unless the splash screen is still on top.
    void showPending();
    QCoro::Task<> retry();
    void changePlaylist();

    MyApp &m_app;
    std::optional<Pending> m_pending;
    bool m_retrying = false;
    int m_contentListener = 0;
};
