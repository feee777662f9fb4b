#pragma once

#include "records/category_model.h"
#include "records/channel_model.h"
#include "records/program_model.h"
#include "ui/lists/category_rows.h"
#include "ui/lists/channel_rows.h"
#include "ui/navigation/single_page_opener.h"
#include "ui/screens/parental_gate.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MyApp;
struct ContentState;

// The catch-up browser: live categories that hold channels with archive (locked ones
// left out), the archive channels of the chosen category that match the search, the
// days of the chosen channel's archive and the chosen day's programmes; a programme
// plays in the catch-up player. Categories and channels follow the content state; a
// channel's archive is fetched each time another channel is chosen.
//
// An adult category asks for the parental PIN before it opens, and a channel that is
// adult by its title before its archive is listed, as in live TV.
//
// Keys: in the category column Left and Right move the mark and Enter chooses; Tab
// moves on to the next column. In the other columns Up and Down move within, Left and
// Right between columns, Enter chooses (a day and a programme are chosen as the keys
// reach them, as in a channel's guide). UI thread only.
class ReplyScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY listsChanged)
    Q_PROPERTY(CategoryRows *categories READ categories CONSTANT)
    Q_PROPERTY(ChannelRows *channels READ channels CONSTANT)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY listsChanged)
    Q_PROPERTY(int categoryMark READ categoryMark NOTIFY listsChanged)
    Q_PROPERTY(int channelIndex READ channelIndex NOTIFY listsChanged)
    Q_PROPERTY(int channelMark READ channelMark NOTIFY listsChanged)
    Q_PROPERTY(QVariantList days READ dayRows NOTIFY listsChanged)
    Q_PROPERTY(int dayIndex READ dayIndex NOTIFY listsChanged)
    Q_PROPERTY(QVariantList programmes READ programmeRows NOTIFY listsChanged)
    Q_PROPERTY(int programmeIndex READ programmeIndex NOTIFY programmeIndexChanged)
    Q_PROPERTY(int column READ column NOTIFY listsChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY listsChanged)
public:
    enum Column { CategoryColumn, ChannelColumn, DayColumn, ProgrammeColumn };
    Q_ENUM(Column)

    explicit ReplyScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~ReplyScreen() override;

    bool loading() const { return m_loading; }
    bool hasCategories() const { return !m_categories.isEmpty(); }
    CategoryRows *categories() { return &m_categoryRows; }
    ChannelRows *channels() { return &m_channelRows; }
    int categoryIndex() const { return m_categoryIndex; }
    int categoryMark() const { return m_categoryMark; }
    int channelIndex() const { return int(m_channels.indexOf(m_channel)); }
    int channelMark() const { return m_channelMark; }
    QVariantList dayRows() const { return m_dayRows; }
    int dayIndex() const { return m_dayIndex; }
    QVariantList programmeRows() const { return m_programmeRows; }
    int programmeIndex() const;
    int column() const { return m_column; }
    QString searchText() const { return m_searchText; }
    const QList<CategoryModelPtr> &categoryList() const { return m_categories; }
    const QList<ChannelModelPtr> &channelList() const { return m_channels; }
    const QStringList &days() const { return m_days; }
    const QList<ProgramModelPtr> &shownProgrammes() const { return m_shown; }

    // key is a PhysicalKey::Key.
    Q_INVOKABLE bool handleKeyboard(int key);
    Q_INVOKABLE void clickCategory(int index);
    Q_INVOKABLE void clickChannel(int index);
    Q_INVOKABLE void clickDay(int index);
    Q_INVOKABLE void clickProgramme(int index);
    Q_INVOKABLE void openSettings();
    // Clears the search and closes the browser.
    Q_INVOKABLE void goBack();

    QJsonObject reportState() const override;

Q_SIGNALS:
    void loadingChanged();
    void listsChanged();
    void programmeIndexChanged();
    // The row a key reached, to bring into view: column is a Column.
    void rowFocusRequested(int column, int index);

private:
    void onContentState(const ContentState &state);
    void recompute();
    // The category at index, after the PIN when it is adult.
    void chooseCategory(int index);
    void selectCategory(int index);
    QCoro::Task<> loadChannel(ChannelModelPtr channel);
    void selectDay(int index);
    void selectProgramme(int index);
    void setColumn(int column);
    int rowsIn(int column) const;
    // False (and nothing changes) for a column without rows.
    bool enterColumn(int column);
    bool handleCategoryKey(int key);
    void moveWithin(int step);
    void focus(int column, int index);

    MyApp &m_app;
    SinglePageOpener m_opener;
    ParentalGate m_gate;
    QSet<QString> m_lockedIds;
    bool m_loading = false;
    QString m_searchText;
    QList<CategoryModelPtr> m_categories;
    QList<ChannelModelPtr> m_channels;
    CategoryRows m_categoryRows;
    ChannelRows m_channelRows;
    int m_categoryIndex = -1;
    int m_categoryMark = -1;
    ChannelModelPtr m_channel;
    int m_channelMark = -1;
    QList<ProgramModelPtr> m_all;
    QStringList m_days;
    QVariantList m_dayRows;
    int m_dayIndex = -1;
    QList<ProgramModelPtr> m_shown;
    QVariantList m_programmeRows;
    int m_column = CategoryColumn;
    int m_archiveLoads = 0; // fetches under way
    bool m_mayLeave = true;
    int m_contentListener = 0;
};
