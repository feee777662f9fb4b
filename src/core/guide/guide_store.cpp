#include "guide/guide_store.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// Two sets of tables, "a" and "b": the guide in use is the set meta names; an import
// fills the other one and then names it, in one statement.
const char *const kSchema = "PRAGMA journal_mode=WAL;"
                            "PRAGMA synchronous=NORMAL;"
                            "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                            "INSERT OR IGNORE INTO meta(key, value) VALUES('live', 'a');";

QByteArray tablesOf(const QByteArray &set)
{
    return "CREATE TABLE IF NOT EXISTS channels_" + set
           + "(id TEXT PRIMARY KEY);"
             "CREATE TABLE IF NOT EXISTS channel_names_"
           + set
           + "(name_key TEXT NOT NULL, channel TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS programmes_"
           + set
           + "(id INTEGER PRIMARY KEY, channel TEXT NOT NULL,"
             " start INTEGER NOT NULL, stop INTEGER NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL);";
}

QByteArray indexesOf(const QByteArray &set)
{
    return "CREATE INDEX IF NOT EXISTS programmes_" + set + "_by_channel ON programmes_" + set
           + "(channel, start);"
             "CREATE INDEX IF NOT EXISTS channel_names_"
           + set + "_by_key ON channel_names_" + set + "(name_key);";
}

QByteArray dropped(const QByteArray &set)
{
    return "DROP TABLE IF EXISTS channels_" + set + "; DROP TABLE IF EXISTS channel_names_" + set
           + "; DROP TABLE IF EXISTS programmes_" + set + ";";
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindUtf8(sqlite3_stmt *statement, int index, const QByteArray &utf8)
{
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

QString columnText(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

} // namespace

std::unique_ptr<GuideStore> GuideStore::open(const QString &path, QString *error)
{
    const bool existed = QFile::exists(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return nullptr;
    }
    if (!existed)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    std::unique_ptr<GuideStore> store(new GuideStore(db));
    sqlite3_busy_timeout(db, 5000);
    if (!store->exec(kSchema) || !store->exec(tablesOf(store->liveSet()) + indexesOf(store->liveSet()))) {
        *error = store->m_error;
        return nullptr;
    }
    return store;
}

GuideStore::~GuideStore()
{
    sqlite3_finalize(m_addChannel);
    sqlite3_finalize(m_addName);
    sqlite3_finalize(m_addProgramme);
    sqlite3_close(m_db);
}

bool GuideStore::fail()
{
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool GuideStore::exec(const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : "SQL failed");
    sqlite3_free(message);
    return false;
}

QString GuideStore::nameKey(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            key += c;
    }
    static const QRegularExpression quality(QStringLiteral("(uhd|fhd|hd|sd|4k|8k|hevc|h265)$"));
    QString stripped = key;
    stripped.remove(quality);
    return stripped.isEmpty() ? key : stripped;
}

QByteArray GuideStore::liveSet()
{
    sqlite3_stmt *statement = nullptr;
    QByteArray set = "a";
    if (sqlite3_prepare_v2(m_db, "SELECT value FROM meta WHERE key = 'live'", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        set = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return set == "b" ? QByteArrayLiteral("b") : QByteArrayLiteral("a");
}

bool GuideStore::beginImport()
{
    m_importSet = liveSet() == "a" ? QByteArrayLiteral("b") : QByteArrayLiteral("a");
    if (!exec(dropped(m_importSet) + tablesOf(m_importSet)))
        return false;
    sqlite3_finalize(m_addChannel);
    sqlite3_finalize(m_addName);
    sqlite3_finalize(m_addProgramme);
    m_addChannel = m_addName = m_addProgramme = nullptr;
    const QByteArray set = m_importSet;
    if (sqlite3_prepare_v2(m_db, QByteArray("INSERT OR IGNORE INTO channels_" + set + "(id) VALUES(?1)").constData(),
                           -1, &m_addChannel, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "INSERT INTO channel_names_" + set + "(name_key, channel) VALUES(?1, ?2)", -1,
                              &m_addName, nullptr)
               != SQLITE_OK
        || sqlite3_prepare_v2(m_db,
                              "INSERT INTO programmes_" + set
                                  + "(channel, start, stop, title, description) VALUES(?1, ?2, ?3, ?4, ?5)",
                              -1, &m_addProgramme, nullptr)
               != SQLITE_OK)
        return fail();
    return true;
}

bool GuideStore::addChannels(const QList<XmltvChannel> &channels)
{
    if (!m_addChannel || !exec("BEGIN"))
        return false;
    for (const XmltvChannel &channel : channels) {
        bindUtf8(m_addChannel, 1, channel.id);
        if (sqlite3_step(m_addChannel) != SQLITE_DONE) {
            exec("ROLLBACK");
            return fail();
        }
        sqlite3_reset(m_addChannel);
        for (const QByteArray &name : channel.names) {
            bindText(m_addName, 1, nameKey(QString::fromUtf8(name)));
            bindUtf8(m_addName, 2, channel.id);
            if (sqlite3_step(m_addName) != SQLITE_DONE) {
                exec("ROLLBACK");
                return fail();
            }
            sqlite3_reset(m_addName);
        }
    }
    return exec("COMMIT");
}

bool GuideStore::addProgrammes(const QList<XmltvProgramme> &programmes)
{
    if (!m_addProgramme || !exec("BEGIN"))
        return false;
    for (const XmltvProgramme &programme : programmes) {
        bindUtf8(m_addProgramme, 1, programme.channel);
        sqlite3_bind_int64(m_addProgramme, 2, programme.start);
        sqlite3_bind_int64(m_addProgramme, 3, programme.stop);
        bindUtf8(m_addProgramme, 4, programme.title);
        bindUtf8(m_addProgramme, 5, programme.description);
        if (sqlite3_step(m_addProgramme) != SQLITE_DONE) {
            exec("ROLLBACK");
            return fail();
        }
        sqlite3_reset(m_addProgramme);
    }
    return exec("COMMIT");
}

GuideStore::Mark GuideStore::mark()
{
    Mark mark;
    const QByteArray set = m_importSet;
    sqlite3_stmt *statement = nullptr;
    if (!set.isEmpty()
        && sqlite3_prepare_v2(m_db,
                              "SELECT (SELECT coalesce(max(rowid), 0) FROM channels_" + set
                                  + "), (SELECT coalesce(max(rowid), 0) FROM channel_names_" + set
                                  + "), (SELECT coalesce(max(id), 0) FROM programmes_" + set + ")",
                              -1, &statement, nullptr)
               == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        mark = {sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                sqlite3_column_int64(statement, 2)};
    sqlite3_finalize(statement);
    return mark;
}

bool GuideStore::dropSince(const Mark &mark)
{
    const QByteArray set = m_importSet;
    if (set.isEmpty())
        return false;
    if (exec("BEGIN; DELETE FROM channels_" + set + " WHERE rowid > " + QByteArray::number(mark.channel)
             + "; DELETE FROM channel_names_" + set + " WHERE rowid > " + QByteArray::number(mark.name)
             + "; DELETE FROM programmes_" + set + " WHERE id > " + QByteArray::number(mark.programme) + "; COMMIT;"))
        return true;
    const QString error = m_error;
    exec("ROLLBACK");
    m_error = error;
    return false;
}

bool GuideStore::finishImport(bool keep)
{
    sqlite3_finalize(m_addChannel);
    sqlite3_finalize(m_addName);
    sqlite3_finalize(m_addProgramme);
    m_addChannel = m_addName = m_addProgramme = nullptr;
    const QByteArray set = m_importSet;
    if (set.isEmpty())
        return false;
    if (!keep)
        return exec(dropped(set));
    // Indexes after the rows: one sort instead of a tree grown row by row.
    const QByteArray programmes = "programmes_" + set;
    if (!exec(indexesOf(set) + "UPDATE " + programmes + " SET stop = coalesce((SELECT min(next.start) FROM "
              + programmes + " AS next WHERE next.channel = " + programmes + ".channel AND next.start > " + programmes
              + ".start), start + 3600) WHERE stop <= start;"))
        return false;
    const QByteArray old = liveSet();
    if (!exec("UPDATE meta SET value = '" + set + "' WHERE key = 'live'"))
        return false;
    m_importSet.clear();
    // The guide that was in use goes; readers holding it see the new one at their next query.
    exec(dropped(old));
    return true;
}

QString GuideStore::channelFor(const QString &epgId, const QString &name)
{
    sqlite3_stmt *statement = nullptr;
    QString found;
    if (!epgId.isEmpty()
        // Some guides list programmes of channels they never declare.
        && sqlite3_prepare_v2(m_db,
                              QByteArray("SELECT id FROM channels_" + liveSet()
                                         + " WHERE id = ?1 UNION ALL SELECT channel FROM programmes_" + liveSet()
                                         + " WHERE channel = ?1 LIMIT 1")
                                  .constData(),
                              -1, &statement, nullptr)
               == SQLITE_OK) {
        bindText(statement, 1, epgId);
        if (sqlite3_step(statement) == SQLITE_ROW)
            found = columnText(statement, 0);
        sqlite3_finalize(statement);
    }
    if (found.isEmpty() && !name.isEmpty()
        && sqlite3_prepare_v2(
               m_db,
               QByteArray("SELECT channel FROM channel_names_" + liveSet() + " WHERE name_key = ?1 LIMIT 1")
                   .constData(),
               -1, &statement, nullptr)
               == SQLITE_OK) {
        bindText(statement, 1, nameKey(name));
        if (sqlite3_step(statement) == SQLITE_ROW)
            found = columnText(statement, 0);
        sqlite3_finalize(statement);
    }
    return found;
}

QList<GuideProgramme> GuideStore::programmes(const QString &channel, qint64 from, qint64 to)
{
    QList<GuideProgramme> out;
    sqlite3_stmt *statement = nullptr;
    // By start within [from - a day, to): no programme runs longer than a day.
    if (sqlite3_prepare_v2(m_db,
                           "SELECT id, start, stop, title, description FROM programmes_" + liveSet()
                               + " WHERE channel = ?1 AND start >= ?2 AND start < ?3 AND stop > ?4 ORDER BY start",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return out;
    bindText(statement, 1, channel);
    sqlite3_bind_int64(statement, 2, from - 86400);
    sqlite3_bind_int64(statement, 3, to);
    sqlite3_bind_int64(statement, 4, from);
    while (sqlite3_step(statement) == SQLITE_ROW)
        out.append({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                    sqlite3_column_int64(statement, 2), columnText(statement, 3), columnText(statement, 4)});
    sqlite3_finalize(statement);
    return out;
}

qint64 GuideStore::programmeCount()
{
    sqlite3_stmt *statement = nullptr;
    qint64 count = 0;
    if (sqlite3_prepare_v2(m_db, QByteArray("SELECT count(*) FROM programmes_" + liveSet()).constData(), -1, &statement,
                           nullptr)
            == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

std::pair<QString, qint64> GuideStore::middleProgramme()
{
    sqlite3_stmt *statement = nullptr;
    std::pair<QString, qint64> found{QString(), 0};
    const QByteArray table = "programmes_" + liveSet();
    if (sqlite3_prepare_v2(m_db,
                           QByteArray("SELECT channel, start FROM " + table + " WHERE id >= (SELECT max(id) / 2 FROM "
                                      + table + ") ORDER BY id LIMIT 1")
                               .constData(),
                           -1, &statement, nullptr)
            == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        found = {columnText(statement, 0), sqlite3_column_int64(statement, 1)};
    sqlite3_finalize(statement);
    return found;
}
