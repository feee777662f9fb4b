#pragma once

#include <QJsonObject>
#include <QString>

// What the detail screens show from a provider's movie or series detail answer,
// read from its "info" map. Every field is empty when the answer has no such map
// (a failed request answers an empty map).
struct ContentDetails {
    QString description; // "description", else "plot"
    QString trailer;     // "youtube_trailer": a video id on the public video site
    QString genre;
    QString director;
    QString cast; // the actors, as one text
    QString age;  // the text of the value, whatever its type
    QString duration;
    QString cover; // series only

    // Throws RecordTypeError when a value that must be a text holds another type.
    static ContentDetails fromJson(const QJsonObject &details);
};
