#include "storage/box_store.h"

#include "storage/box_writer.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QtGlobal>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

namespace {

// Room is left under the usual 255-byte limit for ".db-wal" and a ".corrupt-..." stamp.
constexpr qsizetype kMaxStem = 160;
constexpr qsizetype kHashedPrefix = 90;

bool isPlain(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

void appendEscaped(QByteArray &out, const QByteArray &bytes)
{
    for (const char byte : bytes) {
        out += '%';
        out += QByteArray::number(uchar(byte), 16).rightJustified(2, '0').toUpper();
    }
}

} // namespace

BoxStore::BoxStore(QString homeDirectory) : m_home(std::move(homeDirectory)), m_writer(std::make_shared<BoxWriter>())
{
    QDir().mkpath(m_home);
    ::chmod(QFile::encodeName(m_home).constData(), 0700);
}

BoxStore::~BoxStore()
{
    flush();
}

void BoxStore::flush()
{
    m_writer->flush();
}

QCoro::Task<std::shared_ptr<Box>> BoxStore::open(const QString &name)
{
    const QString boxName = name; // the caller's reference may not outlive the first suspension
    if (const auto open = m_boxes.constFind(boxName); open != m_boxes.cend())
        co_return *open;

    Opening opening = m_opening.value(boxName);
    if (!opening.result) {
        // The result travels outside the future: a QFuture copy may linger (in a watcher waiting
        // for deleteLater) and must not keep the file open or the values alive.
        opening.result = std::make_shared<BoxDatabase::Loaded>();
        opening.future =
            QtConcurrent::run([result = opening.result, path = m_home + QLatin1Char('/') + fileNameFor(boxName)] {
                *result = BoxDatabase::load(path);
            });
        m_opening.insert(boxName, opening);
    }
    co_await opening.future;

    // Everyone who waited for the same box resumes here; the first one makes the Box.
    if (const auto open = m_boxes.constFind(boxName); open != m_boxes.cend())
        co_return *open;
    m_opening.remove(boxName);
    BoxDatabase::Loaded &loaded = *opening.result;
    // Without a file the box lives in memory for this run: the app still starts, and no caller
    // could do better with an error.
    if (!loaded.database)
        qWarning("box %s kept in memory only: %s", qPrintable(boxName), qPrintable(loaded.error));
    std::shared_ptr<Box> box(
        new Box(boxName, std::move(loaded.values), std::move(loaded.onDisk), std::move(loaded.database), m_writer));
    m_boxes.insert(boxName, box);
    co_return box;
}

QString BoxStore::fileNameFor(const QString &boxName)
{
    QByteArray stem;
    for (qsizetype i = 0; i < boxName.size(); ++i) {
        const char16_t c = boxName.at(i).unicode();
        if (isPlain(c)) {
            stem += char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < boxName.size() && boxName.at(i + 1).isLowSurrogate()) {
            appendEscaped(stem, QStringView(boxName).mid(i, 2).toUtf8());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // Not encodable as UTF-8; a form of its own keeps the names apart.
            stem += "%u" + QByteArray::number(c, 16).rightJustified(4, '0').toUpper();
        } else {
            appendEscaped(stem, QString(QChar(c)).toUtf8());
        }
    }
    if (stem.size() > kMaxStem) {
        qsizetype cut = kHashedPrefix;
        // Do not split an escape.
        if (const qsizetype escape = stem.lastIndexOf('%', cut - 1); escape > cut - 6)
            cut = escape;
        stem = stem.left(cut) + '~' + QCryptographicHash::hash(stem, QCryptographicHash::Sha256).toHex();
    }
    return QString::fromLatin1(stem) + QStringLiteral(".db");
}
