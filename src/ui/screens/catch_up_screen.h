#pragma once

#include "records/channel_model.h"
#include "records/program_model.h"
#include "ui/navigation/single_page_opener.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MyApp;

// One channel's guide by day: the days on the left, the chosen day's programmes on the
// right; a programme with archive plays in the catch-up player. The guide is fetched
// once; changing the day filters it here. The programmes shown are the content
// state's programme list, so the player steps through the same list. Page argument:
// channelId, of a channel in the loaded catalogue. UI thread only.
class CatchUpScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(bool loaded READ loaded NOTIFY listsChanged)
    Q_PROPERTY(QString channelTitle READ channelTitle CONSTANT)
    Q_PROPERTY(QString channelIcon READ channelIcon CONSTANT)
    Q_PROPERTY(QVariantList days READ dayRows NOTIFY listsChanged)
    Q_PROPERTY(int dayIndex READ dayIndex NOTIFY listsChanged)
    Q_PROPERTY(QVariantList programmes READ programmeRows NOTIFY listsChanged)
    Q_PROPERTY(int programmeIndex READ programmeIndex NOTIFY programmeIndexChanged)
    Q_PROPERTY(bool daysPaneActive READ daysPaneActive NOTIFY listsChanged)
public:
    // A selected day further down than this opens with three days above it.
    static constexpr int kDaysShownFromTop = 4;

    explicit CatchUpScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~CatchUpScreen() override;

    bool loaded() const { return m_loaded; }
    QString channelTitle() const { return m_channel ? m_channel->title : QString(); }
    QString channelIcon() const { return m_channel ? m_channel->icon.toString() : QString(); }
    QVariantList dayRows() const { return m_dayRows; }
    int dayIndex() const { return m_dayIndex; }
    QVariantList programmeRows() const { return m_programmeRows; }
    int programmeIndex() const;
    bool daysPaneActive() const { return m_daysPaneActive; }
    const QStringList &days() const { return m_days; }
    const QList<ProgramModelPtr> &shownProgrammes() const { return m_shown; }

    // key is a PhysicalKey::Key.
    Q_INVOKABLE bool handleKeyboard(int key);
    Q_INVOKABLE void selectDay(int index);
    Q_INVOKABLE void openProgramme(int index);
    Q_INVOKABLE void goBack();
    void selectProgramme(int index);

    QJsonObject reportState() const override;

Q_SIGNALS:
    void listsChanged();
    void programmeIndexChanged();
    void dayFocusRequested(int index);
    void programmeFocusRequested(int index);
    // The day list opens scrolled so that this day is at its top.
    void dayListTopRequested(int index);
    void programmeListTopRequested();

private:
    QCoro::Task<> load();
    void showDay(int index);

    MyApp &m_app;
    ChannelModelPtr m_channel;
    SinglePageOpener m_opener;
    bool m_loaded = false;
    QList<ProgramModelPtr> m_all;
    ProgramModelPtr m_current;
    QStringList m_days;
    QVariantList m_dayRows;
    int m_dayIndex = 0;
    QList<ProgramModelPtr> m_shown;
    QVariantList m_programmeRows;
    bool m_daysPaneActive = true;
    bool m_mayLeave = true;
    int m_contentListener = 0;
};
