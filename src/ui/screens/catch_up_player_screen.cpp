/*
 * Plays a past programme on an engine of its own, and holds the shared step by which a chosen
 * programme leads here. openProgramme() selects the programme in the content state, waits briefly,
 * then opens the page with the channel's id. The constructor looks that channel up again and
 * builds the player; the programme itself is not an argument but is read from the content state's
 * selection.
 */
#include "ui/screens/catch_up_player_screen.h"

#include "blocs/content_bloc.h"
#include "playback/playback_watch.h"
#include "ui/navigation/page_table.h"
#include "ui/navigation/single_page_opener.h"
#include "ui/screens/record_lookup.h"
#include "ui/shell/my_app.h"

#include <QJsonObject>
#include <QTimer>

namespace {

// The selection reaches the content state before the page reads it.
constexpr int kSelectionSettleMs = 50;

} // namespace

void CatchUpPlayerScreen::openProgramme(MyApp &app, SinglePageOpener &opener, int index, const ChannelModelPtr &channel,
                                        bool backClearsSearch)
{
    const auto &state = app.contentBloc()->state();
    // An index outside the list gives null, so it ends here before the selection is touched.
    const ProgramModelPtr programme = state.programs ? state.programs->value(index) : nullptr;
    if (!programme || !channel)
        return;
    app.contentBloc()->selectProgram(index);
    // Bound to the opening screen: nothing opens once it is gone.
    QTimer::singleShot(kSelectionSettleMs, opener.context(), [&app, &opener, programme, channel, backClearsSearch] {
        // The programme captured at the call is tested, not whatever the index names by now: the
        // list may have been replaced during the delay.
        if (!programme->hasArchive) {
            app.dialogs().showToast(ChannelPlayer::kNoArchive);
            return;
        }
        opener.open(PageTable::catchUpPlayerScreen,
                    {{QStringLiteral("channelId"), channel->id}, {kBackClearsSearch, backClearsSearch}});
    });
}

CatchUpPlayerScreen::CatchUpPlayerScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app),
      m_engine(m_app.createPlayer(PlayerConfiguration::defaultConfiguration()))
{
    // The page holds the engine so that its watch sees the first open.
    m_watch = new PlaybackWatch(*m_engine, this);
    const QVariantMap &arguments = context.arguments;
    m_channel =
        findById(m_app.contentBloc()->state().channels, arguments.value(QStringLiteral("channelId")).toString());
    const bool backClearsSearch = arguments.value(kBackClearsSearch).toBool();
    ChannelPlayerOwner owner;
    owner.onBack = [this, backClearsSearch] {
        if (backClearsSearch)
            m_app.contentBloc()->clearSearch(true);
        m_app.router().pop();
    };
    // Catch-up mode steps through the programmes itself.
    owner.onSkip = [](bool) {};
    // The player does not exist yet while its owner is filled in, so the callback reads m_player
    // when it runs. The QPointer is null again once the player is deleted.
    owner.onRetry = [this] {
        if (m_player)
            m_player->rebuild();
    };
    m_player = new ChannelPlayer(m_app, m_engine.get(), m_channel,
                                 {.contentType = ContentsType::program,
                                  .autoPlay = true,
                                  .showVideo = true,
                                  .hideControls = false,
                                  .disposePlayerOnBack = true},
                                 std::move(owner), this);
}

CatchUpPlayerScreen::~CatchUpPlayerScreen()
{
    // Both are children of this object and would otherwise be deleted in the QObject destructor,
    // after the unique_ptr had already destroyed the engine they were given. Deleting them first
    // and disposing the engine last keeps it alive for both.
    delete m_player;
    delete m_watch;
    m_engine->dispose();
}

bool CatchUpPlayerScreen::handleKeyboard(int key)
{
    // Without a player or an overlay the key counts as not handled.
    return m_player && m_player->overlay() && m_player->overlay()->handleKeyboard(key);
}

QString CatchUpPlayerScreen::overlayStatus() const
{
    return m_player && m_player->overlay() ? m_player->overlay()->status() : QStringLiteral("none");
}

QJsonObject CatchUpPlayerScreen::reportState() const
{
    const auto &state = m_app.contentBloc()->state();
    const int index = state.selectedProgramIndex;
    // An index of -1, or one past the list, gives null here, and the programme fields are then
    // reported empty.
    const ProgramModelPtr programme = state.programs ? state.programs->value(index) : nullptr;
    return {
        {QStringLiteral("channel"), m_channel ? m_channel->id : QString()},
        {QStringLiteral("programmeIndex"), index},
        {QStringLiteral("programme"), programme ? programme->id : QString()},
        {QStringLiteral("programmeStart"), programme ? programme->startTimestamp : QString()},
        {QStringLiteral("programmeStop"), programme ? programme->stopTimestamp : QString()},
        {QStringLiteral("url"), m_player ? m_player->streamUrl() : QString()},
    };
}
