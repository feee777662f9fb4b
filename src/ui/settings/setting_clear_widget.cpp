/*
 * Builds a tick list from the loaded content state: the watched records of one kind become rows of
 * id and title. The ids ticked there come back through accept, which passes them with the same
 * kind to the content bloc to clear.
 */
#include "ui/settings/setting_clear_widget.h"

#include "blocs/content_bloc.h"
#include "ui/shell/my_app.h"

namespace {

// A template because it serves each of the three record lists; a record needs only watched, id and
// title.
template <class Record> void appendWatched(QList<MultiChoiceList::Row> &rows, const QList<Record> &records)
{
    for (const Record &record : records)
        if (record->watched)
            rows.append({record->id, record->title});
}

QList<MultiChoiceList::Row> watchedItems(const ContentState &state, ContentsType kind)
{
    QList<MultiChoiceList::Row> rows;
    if (kind == ContentsType::channel)
        appendWatched(rows, state.channels);
    else
        appendWatched(rows, kind == ContentsType::movie ? state.movies : state.series);
    return rows;
}

} // namespace

// The base is built before m_content exists, so the rows are read through app. They are a snapshot
// taken at opening.
SettingClearWidget::SettingClearWidget(MyApp &app, ContentsType kind, QObject *parent)
    : MultiChoiceList(app.strings(), watchedItems(app.contentBloc()->state(), kind), {}, parent),
      m_content(app.contentBloc()), m_kind(kind)
{
}

DialogHost::PanelFrame SettingClearWidget::frame(const AppStrings &strings, ContentsType kind)
{
    const QString titleKey = kind == ContentsType::channel ? QStringLiteral("clear_channel_header")
                             : kind == ContentsType::movie ? QStringLiteral("clear_movie_header")
                                                           : QStringLiteral("clear_series_header");
    return {strings.text(titleKey), QSize(600, 600), QStringLiteral("settings/MultiChoiceListView.qml")};
}

void SettingClearWidget::accept(const QStringList &chosenIds)
{
    m_content->clearLocalContent(m_kind, chosenIds);
}
