/*
 * Keeps a guide in SQLite as two parallel sets of tables, with each query built around the set
 * that meta names as live. beginImport empties the other set and prepares the inserts, addChannels
 * and addProgrammes fill it one transaction per batch, and finishImport indexes it, switches meta
 * to it and drops the old set. mark and dropSince work on the set being filled, so they belong
 * between begin and finish. Look-ups match channels by id or by a normalised name, and word
 * searches go through full-text tables whose text and queries are spaced by the same function.
 */
#include "guide/guide_store.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Two sets of tables, "a" and "b": the guide in use is the set meta names; an import
// fills the other one and then names it, in one statement. "layout" names what the set in
// use was written with; a file without it predates the title index.
const char *const kSchema = "PRAGMA journal_mode=WAL;"
                            "PRAGMA synchronous=NORMAL;"
                            "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                            "INSERT OR IGNORE INTO meta(key, value) VALUES('live', 'a');";

// finishImport writes this value and isCurrent compares it, so a change in how titles are stored
// or keyed needs a new value here, or files written the old way would still count as current.
const QByteArray kLayout = "2";

// Titles and names are indexed by words; a prefix index makes the first letter typed cheap.
const QByteArray kWords = "tokenize='unicode61 remove_diacritics 2'";

// A programme's entry in the title index: its start in the high bits and its id in the
// low ones, so the index's own order is by start and a time is a rowid range.
constexpr int kIdBits = 30;
// Takes the programme id back out of a title key. Start 2 and id 5 give (2 << 30) | 5 =
// 2147483653, and masking that returns 5. Ids must stay below 2^30, or they would run into the
// bits of the start.
constexpr qint64 kIdMask = (qint64(1) << kIdBits) - 1;

// The lowest key a programme starting at this time can have, its id bits all zero, so "rowid >=
// key" takes in every programme of that second. Negative starts count as 0, as they do where
// finishImport builds the keys; the two must stay alike.
qint64 titleKeyFrom(qint64 start)
{
    return std::max<qint64>(start, 0) << kIdBits;
}

// The set's name is spliced into the SQL because SQLite cannot bind a table name; callers pass
// only "a" or "b". The title index is contentless: it holds tokens and rowids but no titles, so a
// search has to join programmes to get the text back.
QByteArray tablesOf(const QByteArray &set)
{
    return "CREATE VIRTUAL TABLE IF NOT EXISTS channel_words_" + set
           + " USING fts5(words, name UNINDEXED, channel UNINDEXED, " + kWords
           + ");"
             "CREATE VIRTUAL TABLE IF NOT EXISTS title_words_"
           + set + " USING fts5(title, content='', columnsize=0, prefix='1', " + kWords
           + ");"
             "CREATE TABLE IF NOT EXISTS channels_"
           + set
           + "(id TEXT PRIMARY KEY);"
             "CREATE TABLE IF NOT EXISTS channel_names_"
           + set
           + "(name_key TEXT NOT NULL, channel TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS programmes_"
           + set
           + "(id INTEGER PRIMARY KEY, channel TEXT NOT NULL,"
             " start INTEGER NOT NULL, stop INTEGER NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL);";
}

// Kept apart from the tables so that an import can load its rows first and build these afterwards,
// while open makes both at once.
QByteArray indexesOf(const QByteArray &set)
{
    return "CREATE INDEX IF NOT EXISTS programmes_" + set + "_by_channel ON programmes_" + set
           + "(channel, start);"
             "CREATE INDEX IF NOT EXISTS channel_names_"
           + set + "_by_key ON channel_names_" + set + "(name_key);";
}

// IF EXISTS lets this run on a set that was never made or is only partly there, as on the first
// import into a new file.
QByteArray dropped(const QByteArray &set)
{
    return "DROP TABLE IF EXISTS channels_" + set + "; DROP TABLE IF EXISTS channel_names_" + set
           + "; DROP TABLE IF EXISTS programmes_" + set + "; DROP TABLE IF EXISTS channel_words_" + set
           + "; DROP TABLE IF EXISTS title_words_" + set + ";";
}

// SQLITE_TRANSIENT makes SQLite take its own copy, which it must, as the converted bytes are gone
// when this function returns.
void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// SQLITE_STATIC saves the copy but leaves the bytes with the caller: they must stay alive and
// unchanged until the statement has been stepped for the last time with this binding. Don't pass a
// temporary here; bindText is for those.
void bindUtf8(sqlite3_stmt *statement, int index, const QByteArray &utf8)
{
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

QString columnText(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// True for an empty text as well. UTF-8 gives every character beyond ASCII bytes of 0x80 and up,
// so one look at each byte is enough.
bool isAscii(const unsigned char *text, int size)
{
    for (int i = 0; i < size; ++i) {
        if (text[i] >= 0x80)
            return false;
    }
    return true;
}

// indexed_text(title): GuideStore::indexedText in SQL, for building the title index.
void indexedTextFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    // The text is asked for before its size, so that the size is that of the UTF-8 form.
    const auto *text = static_cast<const unsigned char *>(sqlite3_value_text(values[0]));
    const int size = sqlite3_value_bytes(values[0]);
    // No ASCII character belongs to a script that gets spaces, so such a title would come out
    // unchanged and skips the trip through QString. A NULL is handed back as it came.
    if (!text || isAscii(text, size)) {
        sqlite3_result_value(context, values[0]);
        return;
    }
    const QByteArray indexed =
        GuideStore::indexedText(QString::fromUtf8(reinterpret_cast<const char *>(text), size)).toUtf8();
    sqlite3_result_text(context, indexed.constData(), int(indexed.size()), SQLITE_TRANSIENT);
}

// Takes a whole code point, not a QChar, so that Han characters outside the basic plane, which are
// two QChars, are recognised too. Latin letters and ASCII digits fall to the default.
bool writtenWithoutSpaces(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
    case QChar::Script_Tibetan:
        return true;
    default:
        return false;
    }
}

// A search text as an index query: each word a phrase of its tokens, all of them
// required, the last one a prefix; "" when it has no word.
QByteArray matchQuery(const QString &text)
{
    QByteArrayList phrases;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // A word of signs alone, such as "-", would make a phrase without a token, so it is left
        // out.
        if (std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        // Quoting makes the typed text plain words: AND, * or a colon would otherwise be read as
        // query syntax. A quote inside is doubled, which is how FTS5 escapes it. The spaces from
        // indexedText turn 新聞 into the phrase "新 聞", two tokens that must stand side by side.
        QString phrase = GuideStore::indexedText(word).simplified();
        phrase.replace(u'"', QStringLiteral("\"\""));
        phrases.append('"' + phrase.toUtf8() + '"');
    }
    if (phrases.isEmpty())
        return {};
    // The star goes outside the quotes, where it means a prefix: typing star tr gives "star"
    // "tr"*. It lands on the last word kept, even when a skipped one followed it.
    phrases.last() += '*';
    return phrases.join(' ');
}

} // namespace

// On failure *error is written without a check, so it must point to a string. Once the store
// object holds the connection, its destructor closes it on the later error paths.
std::unique_ptr<GuideStore> GuideStore::open(const QString &path, QString *error)
{
    // Asked before opening, because opening creates the file.
    const bool existed = QFile::exists(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : "cannot open");
        // SQLite usually gives back a handle even when opening fails, and that handle still has to
        // be closed.
        sqlite3_close(db);
        return nullptr;
    }
    // Done before the first SQL runs, as SQLite gives the journal files it creates beside the
    // database the same permissions. A file that was already there keeps its own.
    if (!existed)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    std::unique_ptr<GuideStore> store(new GuideStore(db));
    // Waits up to five seconds for a lock held by another connection instead of failing at once.
    // It is set ahead of the schema, which may already have to wait.
    sqlite3_busy_timeout(db, 5000);
    // Functions belong to a connection, not to the file, so each store registers its own before an
    // import prepares SQL that names it.
    sqlite3_create_function(db, "indexed_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, indexedTextFunction,
                            nullptr, nullptr);
    // The schema runs first because liveSet reads meta. Making the live set's tables here lets the
    // queries work on a new file, where they find no rows.
    if (!store->exec(kSchema) || !store->exec(tablesOf(store->liveSet()) + indexesOf(store->liveSet()))) {
        *error = store->m_error;
        return nullptr;
    }
    return store;
}

// The statements go before the connection: sqlite3_close refuses to close while one is left.
// Finalizing a null statement does nothing, so an import need not have begun.
GuideStore::~GuideStore()
{
    sqlite3_finalize(m_addChannel);
    sqlite3_finalize(m_addName);
    sqlite3_finalize(m_addProgramme);
    sqlite3_finalize(m_addLabel);
    sqlite3_close(m_db);
}

// Always returns false, so that a caller can record the connection's message and leave in one
// line.
bool GuideStore::fail()
{
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

// Runs several statements in turn and stops at the first that fails. Those before it stay in
// effect unless the SQL opened a transaction, in which case the caller has to roll back.
bool GuideStore::exec(const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : "SQL failed");
    sqlite3_free(message);
    return false;
}

// Both the stored names and the names looked up pass through here, so after a change the keys of a
// guide already on disk no longer match until the next import. "News 24 HD" becomes "news24hd",
// then "news24".
QString GuideStore::nameKey(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            key += c;
    }
    // Spaces are gone by now, so the ending is matched on the joined key. Only one is taken off:
    // "news4khd" becomes "news4k".
    static const QRegularExpression quality(QStringLiteral("(uhd|fhd|hd|sd|4k|8k|hevc|h265)$"));
    QString stripped = key;
    stripped.remove(quality);
    // A name that is nothing but a quality, such as "HD", keeps its key "hd" rather than ending up
    // with an empty one.
    return stripped.isEmpty() ? key : stripped;
}

QString GuideStore::indexedText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    // Read as code points so that a surrogate pair stays together when spaces are put around it.
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        const bool alone = writtenWithoutSpaces(char32_t(point));
        if (alone)
            out += u' ';
        // Neighbours each bring their own spaces, so two may meet: "AB新聞" becomes "AB 新  聞 ". The
        // tokenizer skips any run of them, and matchQuery simplifies its phrases.
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&point), 1);
        if (alone)
            out += u' ';
    }
    return out;
}

// Read from meta at each call and not remembered, because another connection to the same file may
// have finished an import since.
QByteArray GuideStore::liveSet()
{
    sqlite3_stmt *statement = nullptr;
    QByteArray set = "a";
    if (sqlite3_prepare_v2(m_db, "SELECT value FROM meta WHERE key = 'live'", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        set = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    // The result goes straight into SQL text, so whatever meta holds is narrowed to one of the two
    // names; a missing row or a failed read gives "a".
    return set == "b" ? QByteArrayLiteral("b") : QByteArrayLiteral("a");
}

// Takes the set that is not live, so readers go on undisturbed. Dropping it first also clears what
// an earlier import left there when it was cut off.
bool GuideStore::beginImport()
{
    m_importSet = liveSet() == "a" ? QByteArrayLiteral("b") : QByteArrayLiteral("a");
    if (!exec(dropped(m_importSet) + tablesOf(m_importSet)))
        return false;
    finalizeImport();
    const QByteArray set = m_importSet;
    // Prepared once and reused for each row. The label is bound once and used twice: spaced for
    // the word index, and as it came for showing. Only channels_ ignores duplicates; names and
    // programmes are all kept.
    if (sqlite3_prepare_v2(
            m_db, "INSERT INTO channel_words_" + set + "(words, name, channel) VALUES(indexed_text(?1), ?1, ?2)", -1,
            &m_addLabel, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(m_db, QByteArray("INSERT OR IGNORE INTO channels_" + set + "(id) VALUES(?1)").constData(),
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

// Without a prepared statement no import is open and nothing is done. When an insert fails the
// batch is rolled back as a whole, while batches committed earlier stay.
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
        // A stepped statement takes new bindings only after a reset. The reset leaves
        // sqlite3_changes alone, so the test below still sees whether the insert added a row or
        // was ignored as a duplicate.
        sqlite3_reset(m_addChannel);
        // A channel declared again (by a later guide) keeps the name it came with.
        if (sqlite3_changes(m_db) > 0) {
            // A channel without names is labelled with its id, so it can still be listed and found
            // by hand.
            bindUtf8(m_addLabel, 1, channel.names.isEmpty() ? channel.id : channel.names.first());
            bindUtf8(m_addLabel, 2, channel.id);
            if (sqlite3_step(m_addLabel) != SQLITE_DONE) {
                exec("ROLLBACK");
                return fail();
            }
            sqlite3_reset(m_addLabel);
        }
        // This runs for a channel declared again too, so a later guide can add names by which the
        // channel is matched, though not change its label.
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

// The channel is not checked against the declared ones, and a stop at or before the start is
// accepted as it is: finishImport fills it in. SQLite numbers the rows as they arrive.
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

// New rows get rowids above the highest in their table, so four maxima are enough to tell later
// rows from earlier ones. An empty table counts as 0, which places all its later rows after the
// mark. Titles need no mark, being indexed only in finishImport.
GuideStore::Mark GuideStore::mark()
{
    Mark mark;
    const QByteArray set = m_importSet;
    sqlite3_stmt *statement = nullptr;
    if (!set.isEmpty()
        && sqlite3_prepare_v2(m_db,
                              "SELECT (SELECT coalesce(max(rowid), 0) FROM channels_" + set
                                  + "), (SELECT coalesce(max(rowid), 0) FROM channel_names_" + set
                                  + "), (SELECT coalesce(max(id), 0) FROM programmes_" + set
                                  + "), (SELECT coalesce(max(rowid), 0) FROM channel_words_" + set + ")",
                              -1, &statement, nullptr)
               == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        mark = {sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                sqlite3_column_int64(statement, 2), sqlite3_column_int64(statement, 3)};
    sqlite3_finalize(statement);
    return mark;
}

bool GuideStore::dropSince(const Mark &mark)
{
    const QByteArray set = m_importSet;
    if (set.isEmpty())
        return false;
    // One transaction, so the four tables go back together. With 500 as the programme mark, rows
    // 501 and up go and 500 stays.
    if (exec("BEGIN; DELETE FROM channels_" + set + " WHERE rowid > " + QByteArray::number(mark.channel)
             + "; DELETE FROM channel_names_" + set + " WHERE rowid > " + QByteArray::number(mark.name)
             + "; DELETE FROM programmes_" + set + " WHERE id > " + QByteArray::number(mark.programme)
             + "; DELETE FROM channel_words_" + set + " WHERE rowid > " + QByteArray::number(mark.label) + "; COMMIT;"))
        return true;
    // Saved because the ROLLBACK can fail in turn, for instance when BEGIN was what failed, and
    // would then overwrite the message that matters.
    const QString error = m_error;
    exec("ROLLBACK");
    m_error = error;
    return false;
}

void GuideStore::finalizeImport()
{
    // The pointers are cleared as well: that makes a second call or the destructor harmless, and
    // it is how the add methods know that no import is open.
    for (sqlite3_stmt **statement : {&m_addChannel, &m_addName, &m_addProgramme, &m_addLabel}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

// The order matters: indexes, then missing stops, then titles, then the switch. Until the switch,
// readers still use the old set, so a failure on the way costs them nothing.
bool GuideStore::finishImport(bool keep)
{
    // Comes before any DROP, as a statement still in progress on a table would keep it locked.
    finalizeImport();
    const QByteArray set = m_importSet;
    if (set.isEmpty())
        return false;
    if (!keep)
        return exec(dropped(set));
    // Indexes after the rows: one sort instead of a tree grown row by row.
    const QByteArray programmes = "programmes_" + set;
    // The new (channel, start) index is what makes finding each next start cheap. With a start of
    // 1000 and no stop, a next programme at 4000 gives a stop of 4000; with none after it, the
    // stop is an hour on, 4600. The strict > passes over programmes that share the same start,
    // which would give a length of zero.
    if (!exec(indexesOf(set) + "UPDATE " + programmes + " SET stop = coalesce((SELECT min(next.start) FROM "
              + programmes + " AS next WHERE next.channel = " + programmes + ".channel AND next.start > " + programmes
              + ".start), start + 3600) WHERE stop <= start;"))
        return false;
    // In the index's order: rowids that only grow keep its segments few and large.
    if (!exec("INSERT INTO title_words_" + set + "(rowid, title) SELECT (max(start, 0) << "
              + QByteArray::number(kIdBits) + ") | id, indexed_text(title) FROM " + programmes
              + " ORDER BY 1;"
                "INSERT INTO title_words_"
              + set + "(title_words_" + set + ") VALUES('optimize');"))
        return false;
    // Read before the switch; afterwards liveSet would name the new set, and the drop below would
    // delete the guide just imported.
    const QByteArray old = liveSet();
    // The set and its layout change in one transaction, so no reader can find the new set under
    // the old layout.
    if (!exec("BEGIN; UPDATE meta SET value = '" + set
              + "' WHERE key = 'live'; INSERT OR REPLACE INTO meta(key, value) "
                "VALUES('layout', '"
              + kLayout + "'); COMMIT;")) {
        exec("ROLLBACK");
        return false;
    }
    // The set is now live, and clearing the name keeps mark and dropSince away from it. The result
    // of the drop that follows is ignored: the import has succeeded, and the next beginImport
    // drops whatever remains.
    m_importSet.clear();
    // The guide that was in use goes; readers holding it see the new one at their next query.
    exec(dropped(old));
    return true;
}

// The id has to match exactly and goes first; the name is tried only when the id is empty or
// unknown, and is compared by its key.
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

// Returns one entry per id, with "" where nothing matched, so positions line up with epgIds. A
// names list that is shorter counts as empty names from there on.
QStringList GuideStore::channelsFor(const QStringList &epgIds, const QStringList &names)
{
    QStringList found;
    found.reserve(epgIds.size());
    // A few: one look-up each. Many: the guide's ids and names read once.
    if (epgIds.size() < 256) {
        for (qsizetype i = 0; i < epgIds.size(); ++i)
            found.append(channelFor(epgIds[i], names.value(i)));
        return found;
    }
    // Read once for both queries below, so the ids and the names come from the same set.
    const QByteArray set = liveSet();
    QSet<QString> ids;
    QHash<QString, QString> byName;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT id FROM channels_" + set + " UNION SELECT DISTINCT channel FROM programmes_" + set,
                           -1, &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            ids.insert(columnText(statement, 0));
    }
    sqlite3_finalize(statement);
    // Rows come in the order they were added and the first channel for a key is kept, so a name
    // shared by several channels goes to the one stored first.
    if (sqlite3_prepare_v2(m_db, "SELECT name_key, channel FROM channel_names_" + set + " ORDER BY rowid", -1,
                           &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const QString key = columnText(statement, 0);
            if (!byName.contains(key))
                byName.insert(key, columnText(statement, 1));
        }
    }
    sqlite3_finalize(statement);
    for (qsizetype i = 0; i < epgIds.size(); ++i) {
        const QString &id = epgIds[i];
        const QString name = names.value(i);
        // An id that the guide knows wins; otherwise the name decides, and an empty name gives ""
        // without a look-up.
        found.append(!id.isEmpty() && ids.contains(id) ? id : name.isEmpty() ? QString() : byName.value(nameKey(name)));
    }
    return found;
}

QList<GuideProgramme> GuideStore::programmes(const QString &channel, qint64 from, qint64 to)
{
    return programmes(QStringList{channel}, from, to).value(0);
}

// One prepared statement serves all the channels. If it cannot be prepared, the caller still gets
// a list for each channel, all of them empty.
QList<QList<GuideProgramme>> GuideStore::programmes(const QStringList &channels, qint64 from, qint64 to)
{
    QList<QList<GuideProgramme>> out(channels.size());
    sqlite3_stmt *statement = nullptr;
    // By start within [from - a day, to): no programme runs longer than a day, so each
    // channel is one range of the (channel, start) index.
    if (sqlite3_prepare_v2(m_db,
                           "SELECT id, start, stop, title, description FROM programmes_" + liveSet()
                               + " WHERE channel = ?1 AND start >= ?2 AND start < ?3 AND stop > ?4 ORDER BY start",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return out;
    // The lower limit keeps the index range short and stop > from then picks the overlaps. For
    // [100000, 103600) starts are read from 13600 on; a programme ending exactly at 100000 or
    // starting at 103600 is left out.
    sqlite3_bind_int64(statement, 2, from - 86400);
    sqlite3_bind_int64(statement, 3, to);
    sqlite3_bind_int64(statement, 4, from);
    // Only the channel is bound anew each time, since a reset keeps the two limits and from. An
    // empty channel is skipped, but its empty list holds its place.
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (channels[i].isEmpty())
            continue;
        bindText(statement, 1, channels[i]);
        while (sqlite3_step(statement) == SQLITE_ROW)
            out[i].append({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                           sqlite3_column_int64(statement, 2), columnText(statement, 3), columnText(statement, 4)});
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return out;
}

// Stops at the first row found, so it stays cheap on a large guide, where programmeCount has to
// count them all.
bool GuideStore::hasProgrammes()
{
    sqlite3_stmt *statement = nullptr;
    bool any = false;
    if (sqlite3_prepare_v2(m_db, QByteArray("SELECT 1 FROM programmes_" + liveSet() + " LIMIT 1").constData(), -1,
                           &statement, nullptr)
        == SQLITE_OK)
        any = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return any;
}

// The layout row is written only when an import is put in place, so a file just created is not
// current either.
bool GuideStore::isCurrent()
{
    sqlite3_stmt *statement = nullptr;
    bool current = false;
    if (sqlite3_prepare_v2(m_db, "SELECT value FROM meta WHERE key = 'layout'", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        current = columnText(statement, 0).toUtf8() == kLayout;
    sqlite3_finalize(statement);
    return current;
}

// Keys sort by start and then id, so rows arrive in order without a sort and stopping early saves
// the rest of the work. Starts are compared, not stops: a programme already running at from is not
// found.
void GuideStore::findTitles(const QString &text, qint64 from,
                            const std::function<bool(const QString &channel, const GuideProgramme &)> &take)
{
    const QByteArray query = matchQuery(text);
    if (query.isEmpty())
        return;
    const QByteArray set = liveSet();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT p.id, p.start, p.stop, p.title, p.description, p.channel FROM title_words_" + set
                               + " AS w JOIN programmes_" + set + " AS p ON p.id = (w.rowid & "
                               + QByteArray::number(kIdMask) + ") WHERE w.title_words_" + set
                               + " MATCH ?1 AND w.rowid >= ?2 ORDER BY w.rowid",
                           -1, &statement, nullptr)
        != SQLITE_OK) {
        fail();
        return;
    }
    bindUtf8(statement, 1, query);
    sqlite3_bind_int64(statement, 2, titleKeyFrom(from));
    // The statement stays open while take runs, so a slow take holds this read of the database
    // open for as long. Stopping early still passes through the finalize below.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const GuideProgramme programme{sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                                       sqlite3_column_int64(statement, 2), columnText(statement, 3),
                                       columnText(statement, 4)};
        if (!take(columnText(statement, 5), programme))
            break;
    }
    sqlite3_finalize(statement);
}

QList<GuideChannelName> GuideStore::channelNames(const QString &filter, int limit)
{
    QList<GuideChannelName> out;
    const QByteArray query = matchQuery(filter);
    const QByteArray table = "channel_words_" + liveSet();
    sqlite3_stmt *statement = nullptr;
    // Without words in the filter there is no MATCH at all, as an empty query would not list
    // everything; ?2 then does not exist and is not bound. NOCASE ignores case for ASCII letters
    // only, and the channel id settles equal names so the order is stable.
    const QByteArray sql = "SELECT channel, name FROM " + table
                           + (query.isEmpty() ? QByteArray() : " WHERE " + table + " MATCH ?2")
                           + " ORDER BY name COLLATE NOCASE, channel LIMIT ?1";
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        fail();
        return out;
    }
    sqlite3_bind_int(statement, 1, limit);
    if (!query.isEmpty())
        bindUtf8(statement, 2, query);
    while (sqlite3_step(statement) == SQLITE_ROW)
        out.append({columnText(statement, 0), columnText(statement, 1)});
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

// Halves the highest id and takes the first row from there, which needs no count: with 9 as the
// highest, the search starts at id 4. On an empty table max is NULL, no row compares true, and the
// empty pair is returned.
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
