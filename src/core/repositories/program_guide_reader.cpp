/*
 * Turns a provider's JSON guide into programme models and picks the one on air. read() takes the
 * listings one by one, has localSeconds() turn their two time texts into seconds, shifts these by
 * the offset and lays them over the listing before the model factory sees it. No state is kept
 * between calls. An answer without a listings array gives a default ProgramGuide, while an array
 * without usable entries gives a guide with an empty programme list.
 */
#include "repositories/program_guide_reader.h"

#include "records/json_fields_overlay.h"
#include "records/qjson_object_fields.h"
#include "records/record_type_error.h"
#include "runtime/core_log.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

ProgramGuide ProgramGuideReader::read(const QByteArray &json, qint64 now, qint64 timeOffset, bool isOnlyReply)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return {};
    const QJsonValue listings = document.object().value(QLatin1String("epg_listings"));
    if (!listings.isArray())
        return {};

    ProgramGuide guide;
    // Creates the list up front, so that "no listings left" differs from "no guide".
    guide.programs.emplace();
    for (const QJsonValue value : listings.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject listing = value.toObject();
        // A start that is no string becomes empty text, which localSeconds() refuses. A time read
        // as 7200 with a timeOffset of -3600 ends up as 3600.
        std::optional<qint64> start = localSeconds(listing.value(QLatin1String("start")).toString());
        std::optional<qint64> stop = localSeconds(listing.value(QLatin1String("end")).toString());
        if (!start || !stop)
            continue;
        *start += timeOffset;
        *stop += timeOffset;

        const QJsonObjectFields fields(listing);
        JsonFieldsOverlay map(fields);
        // The overlay answers for these two keys in place of the listing, whose own object stays
        // unchanged.
        map.set("start_timestamp", JsonField::fromString(QString::number(*start)))
            .set("stop_timestamp", JsonField::fromString(QString::number(*stop)));
        ProgramModelPtr program;
        try {
            program = ProgramModel::fromJson(map);
        } catch (const RecordTypeError &error) {
            qCDebug(lcCore) << "programme skipped:" << error.what();
            continue;
        }
        // The archive filter covers only the list, so currentProgram may be missing from programs.
        // The first match is kept: with now at 1000, a programme from 900 to 1100 is on air.
        if (!isOnlyReply || program->hasArchive)
            guide.programs->append(program);
        // Strict on both ends: a programme that starts this very second is not on air yet.
        if (!guide.currentProgram && *start < now && now < *stop)
            guide.currentProgram = program;
    }
    return guide;
}

std::optional<qint64> ProgramGuideReader::localSeconds(const QString &text)
{
    // Ten characters of date, a space and eight of time. The size is tested first, which keeps
    // at(10) within the text.
    if (text.size() != 19 || text.at(10) != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // A time in the local spring-forward gap (a panel in another zone lists it) is not
    // refused: Qt counts it as the wall clock an hour later.
    return QDateTime(date, time).toSecsSinceEpoch();
}
