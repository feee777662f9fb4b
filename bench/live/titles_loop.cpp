// The floor for the live TV screen's list figures: plain loops over the same channels
// the app holds, read from the provider's get_live_streams answer into QStrings. One
// loop keeps the channels of a category (an id comparison each), one keeps the titles
// that contain a search text regardless of case. Prints the median of 21 runs of each.
// Usage: live_titles_loop STREAMS.json CATEGORY_ID SEARCH_TEXT
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Channel {
    QString id;
    QString title;
    QString categoryId;
};

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

// The median of 21 runs; *first is the first run, which touches every string first.
double medianMs(const std::function<std::size_t()> &loop, double *first)
{
    std::vector<double> runs;
    std::size_t kept = 0;
    for (int i = 0; i < 21; ++i) {
        const auto start = std::chrono::steady_clock::now();
        kept += loop();
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    *first = runs.front();
    std::sort(runs.begin(), runs.end());
    return kept > 0 ? runs[runs.size() / 2] : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: live_titles_loop STREAMS.json CATEGORY_ID SEARCH_TEXT\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "live_titles_loop: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Channel> channels;
    for (const QJsonValue &entry : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject stream = entry.toObject();
        channels.push_back(
            {text(stream.value("stream_id")), stream.value("name").toString(), text(stream.value("category_id"))});
    }
    const QString category = QString::fromLocal8Bit(argv[2]);
    const QString search = QString::fromLocal8Bit(argv[3]);
    std::vector<const Channel *> kept;
    double firstCategoryMs = 0;
    double firstSearchMs = 0;
    const double categoryMs = medianMs(
        [&] {
            kept.clear();
            for (const Channel &channel : channels)
                if (channel.categoryId == category)
                    kept.push_back(&channel);
            return kept.size();
        },
        &firstCategoryMs);
    const double searchMs = medianMs(
        [&] {
            kept.clear();
            for (const Channel &channel : channels)
                if (channel.title.contains(search, Qt::CaseInsensitive))
                    kept.push_back(&channel);
            return kept.size();
        },
        &firstSearchMs);
    std::printf("channels %zu\ncategoryMs %.3f\nsearchMs %.3f\nfirstCategoryMs %.3f\nfirstSearchMs %.3f\n",
                channels.size(), categoryMs, searchMs, firstCategoryMs, firstSearchMs);
    return 0;
}
