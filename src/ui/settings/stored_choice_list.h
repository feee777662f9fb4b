#pragma once

#include "ui/settings/single_choice_list.h"

#include <QLatin1String>

class StorageRepository;

// A single-choice list over one key of the core store: the stored value (or the default
// when absent) is checked and highlighted, "OK" stores the checked one.
class StoredChoiceList : public SingleChoiceList {
public:
    // highlightWhenNone: where the highlight starts when the stored value is no row's.
    StoredChoiceList(StorageRepository &storage, QLatin1String key, const QString &defaultValue, QList<Row> rows,
                     int highlightWhenNone = 0, QObject *parent = nullptr);
};
