#pragma once

#include "catalogue.h"
#include "wall_clock.h"

#include <QByteArray>

#include <optional>
#include <string>

class JsonWriter;

struct PanelAccount {
    std::string user;
    std::string password;
    std::string expDate; // epoch seconds as text; "null" sends a JSON null
};

// The player API's JSON answers, with the field names and value forms real
// panels send (ids sometimes as numbers and sometimes as texts, ratings as
// text or number, some nulls, escaped slashes).
// Pure functions of the catalogue: safe to call from several threads.
class XtreamAnswers {
public:
    XtreamAnswers(const Catalogue &catalogue, const WallClock &clock, PanelAccount account, quint16 port,
                  bool rawUnicode);

    QByteArray login(qint64 now) const;
    static QByteArray loginRefused();
    QByteArray categories(ItemKind kind) const;
    // All items of a kind, or those of one category (an index into categories(kind)).
    QByteArray items(ItemKind kind, std::optional<int> categoryIndex) const;
    QByteArray movieInfo(qint64 streamId) const;
    QByteArray seriesInfo(qint64 seriesId) const;
    // get_simple_data_table: the channel's whole guide around now.
    QByteArray guide(qint64 streamId, qint64 now) const;
    // xmltv.php: every channel's guide around now, on the panel's clock.
    QByteArray xmltv(qint64 now) const;
    // get_short_epg: the programme on air and the next ones, at most limit.
    QByteArray shortGuide(qint64 streamId, qint64 now, int limit) const;

    std::string baseUrl() const { return m_baseUrl; }
    // URL of a picture the provider draws: /images/<folder>/<key>.png
    std::string imageUrl(const char *folder, const std::string &key) const;

private:
    void writeChannel(JsonWriter &json, const LiveChannel &channel) const;
    void writeMovie(JsonWriter &json, const Movie &movie) const;
    void writeSeries(JsonWriter &json, const Series &series) const;
    void writeCategoryId(JsonWriter &json, ItemKind kind, int categoryIndex) const;
    void writeBackdrops(JsonWriter &json, const std::string &prefix, int count) const;
    void writeEpisode(JsonWriter &json, const Series &series, const Episode &episode) const;

    const Catalogue &m_catalogue;
    const WallClock &m_clock;
    PanelAccount m_account;
    quint16 m_port;
    bool m_rawUnicode;
    std::string m_baseUrl;
};
