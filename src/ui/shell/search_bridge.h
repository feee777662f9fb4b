#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a search box reads and sends: the episode list of the open series when
// kind is "episode", otherwise the catalogue. UI thread only; needs MyApp.
class SearchBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SearchBridge(QObject *parent = nullptr) : QObject(parent) {}

    static inline const QString kEpisode = QStringLiteral("episode");

    Q_INVOKABLE void search(const QString &kind, const QString &text);
    // The filter in force, so a reopened screen shows it again.
    Q_INVOKABLE QString searchText(const QString &kind) const;
};
