#pragma once

#include "records/content_details.h"
#include "records/content_model.h"
#include "records/contents_type.h"
#include "ui/focus/focus_groups.h"
#include "ui/screens/detail_button.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MyApp;

// What the movie and the series detail screens share: the record named by the page's
// "id" argument, its detail answer (Xtream playlists only; an M3U record shows what it
// holds), rating, trailer and favourite, the key map, and one player at a time.
// Group 0 of the keyboard highlight is the screen's buttons. UI thread only.
class DetailScreen : public ScreenController {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString contentId READ contentId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString cover READ cover NOTIFY detailsChanged)
    Q_PROPERTY(QString ratingText READ ratingText CONSTANT)
    Q_PROPERTY(double stars READ stars CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY likedChanged)
    Q_PROPERTY(bool trailerShown READ trailerShown NOTIFY detailsChanged)
    Q_PROPERTY(QString description READ description NOTIFY detailsChanged)
    Q_PROPERTY(QString genre READ genre NOTIFY detailsChanged)
    Q_PROPERTY(QString director READ director NOTIFY detailsChanged)
    Q_PROPERTY(QString cast READ cast NOTIFY detailsChanged)
    Q_PROPERTY(QString ageText READ ageText NOTIFY detailsChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY detailsChanged)
    Q_PROPERTY(int highlightedButton READ highlightedButton NOTIFY highlightChanged)
public:
    using Button = DetailButton::Button;

    static inline const QString kFailedToast = QStringLiteral("Failed to load the details");
    static inline const QString kLikedToast = QStringLiteral("Added to favorite");
    static inline const QString kUnlikedToast = QStringLiteral("Removed from favorite");

    QString contentId() const { return m_id; }
    QString title() const { return m_record ? m_record->title : QString(); }
    QString cover() const;
    // One decimal and "/10": "7.5/10".
    QString ratingText() const;
    // The rating on the five stars' scale.
    double stars() const { return m_rating / 2; }
    bool loading() const { return m_loading; }
    bool liked() const { return m_liked; }
    QString trailer() const;
    bool trailerShown() const { return !trailer().isEmpty(); }
    QString description() const { return m_details.description; }
    QString genre() const { return m_details.genre; }
    QString director() const { return m_details.director; }
    QString cast() const { return m_details.cast; }
    // "+16"; empty when the age is.
    QString ageText() const;
    QString duration() const { return m_details.duration; }
    // A DetailButton::Button.
    int highlightedButton() const;
    bool openAllowed() const { return m_openAllowed; }

    // Escape goes back, Enter presses the highlighted item, the arrows move the
    // highlight; nothing while a player is open. key is a PhysicalKey::Key.
    Q_INVOKABLE bool handleKeyboard(int key);
    Q_INVOKABLE void openTrailer();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE virtual void goBack();

    QJsonObject reportState() const override;

Q_SIGNALS:
    void detailsChanged();
    void loadingChanged();
    void likedChanged();
    void highlightChanged();

protected:
    DetailScreen(ContentsType kind, const ScreenContext &context, QObject *parent);

    // Asks for the details where the playlist has them; the last step of a derived constructor.
    void startLoading();
    // The detail answer, before the screen reads it. By reference: g++ 12 destroys
    // by-value arguments of an awaited call twice; the caller keeps it alive.
    virtual QCoro::Task<> received(const QJsonObject &details);
    virtual QList<Button> buttons() const = 0;
    // Group 0 holds the buttons (buttonGroup); screens with lists add theirs after it.
    virtual QList<FocusGroups::Group> focusGroups() const = 0;
    // The button at a place of a later group, for screens that have buttons there.
    virtual Button buttonBeyondRow(FocusGroups::Position at) const
    {
        Q_UNUSED(at);
        return DetailButton::None;
    }
    FocusGroups::Group buttonGroup(bool horizontal, Button entry) const;
    virtual void press(FocusGroups::Position at);
    // Enter with nothing highlighted.
    virtual void enterWithoutHighlight() {}
    // Opens the player unless one is open already; opening is allowed again once it is popped.
    void pushPlayer(const QVariantMap &arguments);
    void refitHighlight();

    MyApp &m_app;
    const ContentsType m_kind;
    const QString m_id;
    const ContentModelPtr m_record;
    FocusGroups m_focus;

private:
    QCoro::Task<> load();

    ContentDetails m_details;
    double m_rating = 0;
    bool m_loading = false;
    bool m_liked = false;
    bool m_openAllowed = true;
};
