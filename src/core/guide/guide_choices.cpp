/*
 * All choices live in one stored string, a JSON object from stream id to guide channel id. read()
 * turns it into a hash; save() loads the object, changes one key and writes it all back, so the
 * other choices stay. Both need an open playlist box, and turn a std::exception into a log line
 * and an ordinary return value.
 */
#include "guide/guide_choices.h"

#include "runtime/core_log.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

QHash<QString, QString> GuideChoices::read(const StorageRepository &storage)
{
    QHash<QString, QString> choices;
    try {
        if (!storage.hasPlaylistBox())
            return choices;
        // Text that does not parse gives a null document, whose object() is empty, so the loop has
        // nothing to visit.
        const QJsonObject stored =
            QJsonDocument::fromJson(storage.getStringData(StorageKeys::guideChoices).toUtf8()).object();
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (it.value().isString() && !it.value().toString().isEmpty())
                choices.insert(it.key(), it.value().toString());
        }
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "guide choices not read:" << error.what();
    }
    return choices;
}

bool GuideChoices::save(StorageRepository &storage, const QString &streamId, const QString &guideChannelId)
{
    try {
        if (!storage.hasPlaylistBox())
            return false;
        QJsonObject stored =
            QJsonDocument::fromJson(storage.getStringData(StorageKeys::guideChoices).toUtf8()).object();
        // Removing an absent key changes nothing; the object is still written and the call returns
        // true.
        if (guideChannelId.isEmpty())
            stored.remove(streamId);
        else
            stored.insert(streamId, guideChannelId);
        storage.saveStringData(StorageKeys::guideChoices,
                               QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
        return true;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "guide choice not kept:" << error.what();
    }
    return false;
}
