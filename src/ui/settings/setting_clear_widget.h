#pragma once

#include "records/contents_type.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/settings/multi_choice_list.h"

#include <memory>

class ContentBloc;
class MyApp;

// The watch history of one kind (channels, movies or series): the items marked
// watched in the loaded catalogue, none ticked at first. "OK" takes the ticked ones
// out of the history. UI thread only.
class SettingClearWidget : public MultiChoiceList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
public:
    // kind: channel, movie or series.
    SettingClearWidget(MyApp &app, ContentsType kind, QObject *parent = nullptr);

    static DialogHost::PanelFrame frame(const AppStrings &strings, ContentsType kind);

protected:
    void accept(const QStringList &chosenIds) override;

private:
    std::shared_ptr<ContentBloc> m_content;
    ContentsType m_kind;
};
