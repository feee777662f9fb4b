#pragma once

#include "records/category_model.h"
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/contents_type.h"
#include "storage/personal_lists.h"

#include <QByteArray>
#include <QList>

// The records of one provider list.
template <typename Record> struct XtreamList {
    QList<Record> records;
    bool isList = false;   // the bytes were a JSON array
    qsizetype skipped = 0; // elements that were no object or that a factory refused
    bool isEmptyList() const { return isList && records.isEmpty() && skipped == 0; }
};

// Builds records straight from a provider list as the panel sent it (a JSON array of
// objects), by the rules of the record factories (ContentModel::fromJson and the others)
// with the catalogue client's own defaults (rating "0", extension "mp4"), without going
// through them: only the values a record keeps are converted. An element that is not an
// object or whose values the factories would refuse is skipped alone, so one bad entry
// does not hide the rest. A JSON null counts as an absent key. A flaw in the structure of
// the list or in a value a record reads fails the whole list; the values of keys no record
// reads are skipped unchecked.
//
// Thread contract: call from any thread, at the same time too. The last simdjson parser
// used is kept for the next list: its index, 4 bytes per JSON token of the biggest list
// read (some 30 MB after a 100 MB list), stays allocated. Lists read at the same time
// use parsers of their own.
class XtreamListReader {
public:
    static XtreamList<CategoryModelPtr> readCategories(const QByteArray &json);
    // kind is movie (get_vod_streams) or series (get_series); other kinds give no list.
    static XtreamList<ContentModelPtr> readContents(const QByteArray &json, ContentsType kind,
                                                    const PersonalMarks &marks);
    static XtreamList<ChannelModelPtr> readChannels(const QByteArray &json, const PersonalMarks &marks);
};
