#pragma once

#include "records/catalogue_lists.h"

#include <string>

// The six lists of a catalogue as one JSON object, for a person to read: the keys
// "movie_categories", "series_categories", "channel_categories", "movies", "series" and
// "channels", each record with its fields under their member names, one record a line.
// Written straight into UTF-8 text: a provider-sized catalogue as a QJsonDocument would
// take several times its own size in memory.
class CatalogueJsonWriter {
public:
    static std::string write(const CatalogueLists &catalogue);
};
