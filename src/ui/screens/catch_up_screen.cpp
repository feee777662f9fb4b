/*
 * Fetches one channel's guide once, splits it into days and shows the programmes of the chosen
 * day. load() fills the full list and the days, then showDay() filters that list and hands the
 * result to the content state, which also keeps the selected programme. Keys move through either
 * pane by way of selectDay() and selectProgramme(), and both check their index, so callers may
 * pass one beyond the ends.
 */
#include "ui/screens/catch_up_screen.h"

#include "blocs/content_bloc.h"
#include "records/programme_days.h"
#include "repositories/content_repository.h"
#include "repositories/util_repository.h"
#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "ui/focus/physical_key.h"
#include "ui/lists/catch_up_rows.h"
#include "ui/screens/catch_up_player_screen.h"
#include "ui/screens/record_lookup.h"
#include "ui/shell/my_app.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>

CatchUpScreen::CatchUpScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app), m_opener(m_app.router(), this)
{
    m_channel = findById(m_app.contentBloc()->state().channels,
                         context.arguments.value(QStringLiteral("channelId")).toString());
    // The programme index lives in the content state, so its change signal has to be raised from
    // there. A replaced list counts as well, because it resets the selection.
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) {
        if (state.status == ContentProcessStatus::SELECTED_PROGRAM
            || state.status == ContentProcessStatus::UPDATED_PROGRAMS)
            Q_EMIT programmeIndexChanged();
    });
    // The coroutine runs inside the constructor up to its first wait; with no channel there is no
    // wait and it finishes here, loaded and empty.
    load();
}

CatchUpScreen::~CatchUpScreen()
{
    // The listener captures this object, so it must be gone before the object is.
    m_app.contentBloc()->unlisten(m_contentListener);
}

QCoro::Task<> CatchUpScreen::load()
{
    QPointer<CatchUpScreen> self(this);
    ProgramGuide guide;
    if (m_channel)
        guide = co_await m_app.services().get<ContentRepository>().getPrograms(m_channel->id, false);
    // The screen may have been closed during the request. No member may be touched after the wait
    // until this test has passed.
    if (!self)
        co_return;
    // A guide without programmes becomes an empty list, and the screen still counts as loaded.
    m_all = guide.programs.value_or(QList<ProgramModelPtr>());
    m_current = guide.currentProgram;
    // The same zone splits the days here, picks the opening day and filters in showDay(), so that
    // a programme near midnight falls on one day throughout.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    m_days = ProgrammeDays::daysOf(m_all, zone);
    m_dayRows = CatchUpRows::days(m_days);
    m_loaded = true;
    m_dayIndex = ProgrammeDays::openingDay(m_days, QDateTime::currentSecsSinceEpoch(), zone);
    showDay(m_dayIndex);
    Q_EMIT listsChanged();
    // Day 6 asks for day 3 at the top, leaving days 3, 4 and 5 above it; day 4 or an earlier one
    // needs no scrolling.
    if (m_dayIndex > kDaysShownFromTop)
        Q_EMIT dayListTopRequested(m_dayIndex - 3);
}

int CatchUpScreen::programmeIndex() const
{
    return m_app.contentBloc()->state().selectedProgramIndex;
}

// The shown programmes become the content state's list; that resets its selection.
void CatchUpScreen::showDay(int index)
{
    m_shown = ProgrammeDays::programmesOf(m_all, m_days.value(index), QDateTime::currentSecsSinceEpoch(),
                                          QTimeZone::systemTimeZone());
    m_programmeRows =
        CatchUpRows::programmes(m_shown, m_current ? m_current->id : QString(), AppConfig::instance().showArchiveIcon,
                                m_app.services().get<UtilRepository>());
    m_app.contentBloc()->updatePrograms(m_shown);
}

void CatchUpScreen::selectDay(int index)
{
    // Up on the first day and Down on the last one end here, so the list does not wrap.
    if (index < 0 || index >= m_days.size())
        return;
    m_dayIndex = index;
    m_daysPaneActive = true;
    // The rows are rebuilt before listsChanged() goes out, since the views read them on that
    // signal. Choosing the day already shown also filters again and resets the programme
    // selection.
    showDay(index);
    Q_EMIT listsChanged();
    Q_EMIT programmeListTopRequested();
    Q_EMIT dayFocusRequested(index);
}

void CatchUpScreen::selectProgramme(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    m_app.contentBloc()->selectProgram(index);
    m_daysPaneActive = false;
    Q_EMIT listsChanged();
    Q_EMIT programmeFocusRequested(index);
}

void CatchUpScreen::openProgramme(int index)
{
    CatchUpPlayerScreen::openProgramme(m_app, m_opener, index, m_channel, false);
}

bool CatchUpScreen::handleKeyboard(int key)
{
    const int day = m_dayIndex;
    const int programme = programmeIndex();
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        goBack();
        return true;
    case PhysicalKey::Down:
    case PhysicalKey::Up: {
        // From a programme index of -1, Down gives 0 and Up gives -2, which selectProgramme()
        // ignores.
        const int step = key == PhysicalKey::Down ? 1 : -1;
        if (m_daysPaneActive)
            selectDay(day < 0 ? 0 : day + step);
        else
            selectProgramme(programme + step);
        return true;
    }
    case PhysicalKey::Left:
        selectDay(day < 0 ? 0 : day);
        return true;
    case PhysicalKey::Right:
        selectProgramme(programme < 0 ? 0 : programme);
        return true;
    case PhysicalKey::Tab:
        if (m_daysPaneActive)
            selectProgramme(programme < 0 ? 0 : programme);
        else
            selectDay(day < 0 ? 0 : day);
        return true;
    case PhysicalKey::Enter:
        // Enter goes by the selected programme, whichever pane is active, and does nothing while
        // there is none.
        if (programme >= 0)
            openProgramme(programme);
        return true;
    default:
        return false;
    }
}

void CatchUpScreen::goBack()
{
    // Cleared at the first pop, the flag keeps a second Escape from also closing the page beneath.
    // While the player page is open, going back is that page's business.
    if (!m_mayLeave || m_opener.isOpen())
        return;
    m_mayLeave = false;
    m_app.router().pop();
}

QJsonObject CatchUpScreen::reportState() const
{
    return {
        {QStringLiteral("channel"), m_channel ? m_channel->id : QString()},
        {QStringLiteral("loaded"), m_loaded},
        {QStringLiteral("days"), int(m_days.size())},
        {QStringLiteral("dayIndex"), m_dayIndex},
        {QStringLiteral("day"), m_days.value(m_dayIndex)},
        {QStringLiteral("programmes"), int(m_shown.size())},
        {QStringLiteral("programmeIndex"), programmeIndex()},
        {QStringLiteral("pane"), m_daysPaneActive ? QStringLiteral("days") : QStringLiteral("programmes")},
    };
}
