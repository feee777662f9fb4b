#pragma once

#include "ui/screens/detail_screen.h"

// One movie before it plays: poster, genre, rating, duration, director, age and
// description, with the other player's button, Trailer, Watch Now and the favourite
// toggle. Enter with no highlight is Watch Now. Page argument: id, of a movie in the
// loaded catalogue. UI thread only.
class ContentDetailScreen : public DetailScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
public:
    explicit ContentDetailScreen(const ScreenContext &context, QObject *parent = nullptr);

    Q_INVOKABLE void watchNow();
    // Hands the movie's stream to the other player of the settings.
    Q_INVOKABLE void openInOtherPlayer();

protected:
    QList<Button> buttons() const override;
    QList<FocusGroups::Group> focusGroups() const override;
    void press(FocusGroups::Position at) override;
    void enterWithoutHighlight() override { watchNow(); }
};
