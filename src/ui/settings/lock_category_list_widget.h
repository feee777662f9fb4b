#pragma once

#include "records/contents_type.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/settings/multi_choice_list.h"

class MyApp;

// The categories of one kind (live, movie or series) the browsers leave out: the
// provider's categories of the loaded catalogue, ticked when hidden. "OK" stores the
// ticked ids under the kind's "locked-" key. UI thread only.
class LockCategoryListWidget : public MultiChoiceList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
public:
    // kind: channel, movie or series.
    LockCategoryListWidget(MyApp &app, ContentsType kind, QObject *parent = nullptr);

    static DialogHost::PanelFrame frame(const AppStrings &strings);

protected:
    void accept(const QStringList &chosenIds) override;

private:
    MyApp &m_app;
    ContentsType m_kind;
};
