#pragma once

#include "ui/dialogs/check_list_panel.h"

#include <QLatin1String>

class StorageRepository;

// A check list over one key of the core store: the stored value (or the default
// when absent) is checked and highlighted, "OK" stores the checked one.
class StoredChoicePanel : public CheckListPanel {
public:
    // highlightWhenNone: where the highlight starts when the stored value is no row's.
    StoredChoicePanel(StorageRepository &storage, QLatin1String key, const QString &defaultValue, QList<Row> rows,
                      int highlightWhenNone = 0, QObject *parent = nullptr);
};
