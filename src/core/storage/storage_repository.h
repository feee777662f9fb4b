#pragma once

#include "records/contents_type.h"
#include "storage/box_store.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

// The app's persistence: the core box (device-wide data and preferences) and the box of the
// selected playlist (its catalogue cache and the user's lists). Every value is text; lists are
// the items joined with ",".
// Reading or writing through a box that is not open yet throws std::logic_error: ask
// hasCoreBox() / hasPlaylistBox() first where "not open yet" is a normal state.
// Thread contract: UI thread only. Writes return at once; the disk catches up in the background.
class StorageRepository {
public:
    explicit StorageRepository(QString dataDirectory);

    QCoro::Task<> initCoreStorage();
    static QString setBoxName(const QString &playlistId);
    // Makes the box of this playlist the current one. Earlier boxes stay open.
    QCoro::Task<> initDataStroage(const QString &playlistId);

    QString getCoreData(const QString &key, const QString &defaultVal = QString()) const;
    void saveCoreData(const QString &key, const QString &value);
    QCoro::Task<> clearCoreData();

    QString getStringData(const QString &key) const;
    void saveStringData(const QString &key, const QString &text);
    // Absent counts as "", so it reads as a list of one empty item.
    QStringList getListData(const QString &key) const;
    void saveListData(const QString &key, const QStringList &list);

    // "watched-"/"favorite-" + movies, episods, series or channels; other kinds and an empty
    // value give an empty list.
    QStringList getWatchedContents(ContentsType kind) const;
    QStringList getFavoriteContents(ContentsType kind) const;
    // "locked-" + movies, series or channels; episodes have no hidden categories of their own.
    QStringList getLockedCategories(ContentsType kind) const;

    // The catalogue cache: UTF-8 as stored, without a round trip through QString.
    QByteArray getStringBytes(const QString &key) const;
    void saveStringBytes(const QString &key, QByteArray utf8);

    // Blocks until everything written is on disk.
    void flush() { m_store.flush(); }

    // A file of the selected playlist's own beside its box ("guide.sqlite": its programme
    // guide); "" before a playlist box was asked for.
    QString playlistFile(const QString &suffix) const;
    bool hasCoreBox() const { return bool(m_coreHive); }
    // False until a playlist is selected (and its box opened): no personal lists then.
    bool hasPlaylistBox() const { return bool(m_dataHive); }
    // The box name of the latest playlist selection; "" before one.
    QString playlistBox() const { return m_playlistBox; }

private:
    Box &coreHive() const;
    Box &dataHive() const;
    QStringList readIdList(QLatin1String key) const;

    QString m_directory;
    QString m_playlistBox; // the box name of the latest selection
    BoxStore m_store;
    std::shared_ptr<Box> m_coreHive;
    std::shared_ptr<Box> m_dataHive;
    // Only the latest selection may set the current playlist box.
    quint64 m_dataSelection = 0;
};
