/*
 * Gathers what a `state` step writes: a snapshot of the navigation stack, the top page, its
 * controller, the open dialog, playback, window, memory and start-up times. build() finds the top
 * page and its controller once and passes them or the world to small helpers, each of which
 * returns one part of the object. Parts that do not apply are null, an empty object or a missing
 * key, so that a script can tell "not there" from a real zero. The times come from moments in
 * JourneyWorld, which have to be brought up to date before build() is called.
 */
#include "ui/journey/journey_report.h"

#include "playback/playback_watch.h"
#include "reminders/reminder_book.h"
#include "runtime/service_registry.h"
#include "runtime/single_instance.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/journey/journey_world.h"
#include "ui/journey/start_up_watch.h"
#include "ui/navigation/router.h"
#include "ui/shell/my_app.h"
#include "ui/navigation/page_table.h"
#include "ui/navigation/router.h"
#include "ui/screens/screen_controller.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

QJsonObject dialogOf(const QString &kind, const QString &title, const QStringList &rows)
{
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("title"), title},
            {QStringLiteral("rows"), QJsonArray::fromStringList(rows)}};
}

// The dialogs that views draw themselves (account, notification) have a box named
// "alertBox"; its holder carries the title and the rows it shows.
QQuickItem *openViewDialog(QQuickItem *item)
{
    // Searches depth first in child order, and the first box found wins. An invisible item is
    // skipped together with all that is below it, so a closed dialog is not reported even if its
    // box counts as visible by itself.
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == u"alertBox" && child->parentItem())
            return child->parentItem();
        if (QQuickItem *found = openViewDialog(child))
            return found;
    }
    return nullptr;
}

// Which item the keys go to: its type and object name; a key that goes nowhere is a
// journey (and a user) stuck.
QString keyReceiver(const JourneyWorld &world)
{
    const QQuickItem *item = world.window.activeFocusItem();
    if (!item)
        return QString();
    // An item of class QQuickTextInput with the object name "search" gives
    // "QQuickTextInput#search"; one without a name gives the class alone.
    const QString type = QString::fromLatin1(item->metaObject()->className());
    return item->objectName().isEmpty() ? type : type + u'#' + item->objectName();
}

// Null unless the top page's controller has a playback watch. Each waiting time is added only when
// the first frame is no earlier than the moment it is measured from, since an older picture was
// not brought by that push or key. With a push at 1.0 s and a first frame at 1.5 s,
// pageToFirstFrameMs is 500; a key pressed at 2.0 s then leaves keyToFirstFrameMs out until a
// newer first frame comes. A key time equal to the clock's epoch counts as no key yet.
QJsonValue player(const JourneyWorld &world, const ScreenController *controller)
{
    const PlaybackWatch *watch = controller ? controller->playback() : nullptr;
    if (!watch)
        return QJsonValue();
    QJsonObject report = watch->report();
    report.insert(QStringLiteral("overlay"), controller->overlayStatus());
    // From the push of the page on top to its first picture: what a user waits for.
    if (const auto shown = watch->firstFrameAt(); shown && *shown >= world.router.lastPushAt())
        report.insert(
            QStringLiteral("pageToFirstFrameMs"),
            double(std::chrono::duration_cast<std::chrono::microseconds>(*shown - world.router.lastPushAt()).count())
                / 1000.0);
    // From the last key press to the picture it brought, as for a channel switch.
    if (const auto shown = watch->firstFrameAt();
        shown && *shown >= world.lastKeyAt && world.lastKeyAt != std::chrono::steady_clock::time_point{})
        report.insert(QStringLiteral("keyToFirstFrameMs"),
                      double(std::chrono::duration_cast<std::chrono::microseconds>(*shown - world.lastKeyAt).count())
                          / 1000.0);
    report.insert(QStringLiteral("window"),
                  QJsonObject{{QStringLiteral("x"), world.window.x()},
                              {QStringLiteral("y"), world.window.y()},
                              {QStringLiteral("width"), world.window.width()},
                              {QStringLiteral("height"), world.window.height()},
                              {QStringLiteral("stayOnTop"), bool(world.window.flags() & Qt::WindowStaysOnTopHint)}});
    return report;
}

} // namespace

// Reports one dialog even if several are open: the order of the checks decides which. The dialogs
// DialogHost knows come first, and the item tree is searched for a view's own dialog only when
// none of them is open.
QJsonValue JourneyReport::dialog(const JourneyWorld &world)
{
    const DialogHost &dialogs = world.dialogs;
    if (dialogs.noConnectVisible())
        return dialogOf(QStringLiteral("no-connection"), QString(), {});
    if (const LoadFailureDialog *failure = dialogs.loadFailure()) {
        QJsonObject report =
            dialogOf(QStringLiteral("load-failure"), failure->title(), {failure->noTitle(), failure->yesTitle()});
        report.insert(QStringLiteral("message"), failure->message());
        report.insert(QStringLiteral("address"), failure->address());
        report.insert(QStringLiteral("selected"), failure->selected());
        return report;
    }
    if (const YesNoDialog *question = dialogs.yesNo()) {
        // A question without a title is a plain "yes-no": its message stands in the title field
        // and the cancel row comes first. One with a title is reported as "player", with the
        // message under its own key and the yes row first.
        if (question->title().isEmpty())
            return dialogOf(QStringLiteral("yes-no"), question->message(),
                            {world.dialogs.cancelTitle(), question->yesTitle()});
        QJsonObject report =
            dialogOf(QStringLiteral("player"), question->title(), {question->yesTitle(), world.dialogs.cancelTitle()});
        report.insert(QStringLiteral("message"), question->message());
        return report;
    }
    if (const PinCodeWidget *pin = dialogs.pin()) {
        QJsonObject report =
            dialogOf(QStringLiteral("pin"), MyApp::instance()->strings().text(QStringLiteral("parent_control")), {});
        report.insert(QStringLiteral("wrong"), pin->wrong());
        return report;
    }
    if (const PanelContent *panel = dialogs.panel()) {
        QJsonObject report = dialogOf(QStringLiteral("panel"), dialogs.panelTitle(), {});
        // A panel has no plain list of rows; its own state goes under "content" instead.
        report.remove(QStringLiteral("rows"));
        report.insert(QStringLiteral("content"), panel->reportState());
        return report;
    }
    if (const ChoiceDialog *choice = dialogs.choice())
        return dialogOf(QStringLiteral("choice"), choice->title(), choice->rows());
    if (dialogs.progressVisible())
        return dialogOf(QStringLiteral("progress"), QString(), {});
    if (QQuickItem *view = openViewDialog(world.window.contentItem())) {
        QStringList rows;
        // A holder without a "rows" property gives an invalid QVariant, whose list is empty, so
        // the dialog is still reported, with no rows.
        for (const QVariant &row : view->property("rows").toList())
            rows << row.toString();
        return dialogOf(QStringLiteral("view"), view->property("title").toString(), rows);
    }
    return QJsonValue();
}

namespace {

// Goes through whole microseconds so that the fraction survives: 16667 µs becomes 16.667, where a
// cast to milliseconds would give 16. The result is negative when `to` is the earlier one, so
// callers compare the two moments first.
double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(to - from).count()) / 1000.0;
}

// The top page, its arguments and how long it took to show: from its push, and from
// the key that pushed it when one did.
QJsonObject top(const JourneyWorld &world)
{
    QJsonObject report{{QStringLiteral("page"), world.router.top()},
                       {QStringLiteral("arguments"), QJsonObject::fromVariantMap(world.router.topArguments())}};
    const auto pushed = world.router.lastPushAt();
    // A shown time not later than the push belongs to an earlier page, so nothing is reported
    // until the new page has had its frame. With a key at 100 ms, the push at 130 ms and the frame
    // at 180 ms, shownMs is 50 and keyToShownMs is 80. A key pressed after the push cannot have
    // caused it, hence the second check.
    if (world.pageShownAt > pushed && pushed != std::chrono::steady_clock::time_point{}) {
        report.insert(QStringLiteral("shownMs"), msBetween(pushed, world.pageShownAt));
        if (world.lastKeyAt != std::chrono::steady_clock::time_point{} && world.lastKeyAt <= pushed)
            report.insert(QStringLiteral("keyToShownMs"), msBetween(world.lastKeyAt, world.pageShownAt));
    }
    // Independent of any push: the time to the first frame that could show the last key's effect,
    // also when the page stayed the same.
    if (world.keyFrameAt > world.lastKeyAt && world.lastKeyAt != std::chrono::steady_clock::time_point{})
        report.insert(QStringLiteral("keyToFrameMs"), msBetween(world.lastKeyAt, world.keyFrameAt));
    return report;
}

// The process's resident memory, now and at its peak, as the kernel counts it.
QJsonObject process()
{
    // Exists on Linux only; where it cannot be opened the report is an empty object.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QJsonObject report;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Both prefixes are six characters long, so mid(6) leaves the padded value, such as "
        // 12345 kB", and the first word after trimming is 12345. Called only once a prefix has
        // matched.
        const auto kb = [&line] { return line.mid(6).trimmed().split(' ').first().toLongLong(); };
        if (line.startsWith("VmRSS:"))
            report.insert(QStringLiteral("rssKb"), kb());
        else if (line.startsWith("VmHWM:"))
            report.insert(QStringLiteral("peakRssKb"), kb());
    }
    return report;
}

// The main window as the user meets it, and how often a later start raised it.
QJsonObject window(const JourneyWorld &world)
{
    QJsonObject report{{QStringLiteral("active"), world.window.isActive()},
                       {QStringLiteral("minimized"), bool(world.window.windowStates() & Qt::WindowMinimized)}};
    // Without an instance to ask, the key is left out, which differs from 0, where no later start
    // has raised the window yet.
    if (world.instance)
        report.insert(QStringLiteral("raises"), world.instance->raiseRequests());
    return report;
}

// The windowing system the app runs on and how its scene is drawn.
QJsonObject display(const JourneyWorld &world)
{
    const QSGRendererInterface *renderer = world.window.rendererInterface();
    // Any other graphics API, and a window without a renderer interface, is reported as
    // "software".
    const bool openGl = renderer && renderer->graphicsApi() == QSGRendererInterface::OpenGL;
    return {{QStringLiteral("platform"), QGuiApplication::platformName()},
            {QStringLiteral("graphics"), openGl ? QStringLiteral("opengl") : QStringLiteral("software")}};
}

// The selected playlist's reminders: how many, and the next one due.
QJsonObject reminders()
{
    auto &services = ServiceRegistry::instance();
    // No registered book gives an empty object; a book without reminders gives a count of 0 and no
    // "next".
    if (!services.isRegistered<ReminderBook>())
        return {};
    const QList<Reminder> all = services.get<ReminderBook>().reminders();
    QJsonObject report{{QStringLiteral("count"), int(all.size())}};
    if (!all.isEmpty()) {
        // Right only as long as reminders() lists the soonest first; nothing is sorted here.
        const Reminder &next = all.first();
        report.insert(QStringLiteral("next"), QJsonObject{{QStringLiteral("streamId"), next.streamId},
                                                          {QStringLiteral("channel"), next.channelTitle},
                                                          {QStringLiteral("title"), next.title},
                                                          {QStringLiteral("start"), next.start}});
    }
    return report;
}

} // namespace

QJsonObject JourneyReport::build(const JourneyWorld &world)
{
    const Router &router = world.router;
    const Page *page = PageTable::find(router.top());
    const ScreenController *controller = world.topController();

    // Stays JSON null when the top page has no controller.
    QJsonValue screen;
    if (controller) {
        QJsonObject state = controller->reportState();
        // Added after the controller's own state, so it replaces a field of the same name there.
        // Empty when the top page is not in the page table.
        state.insert(QStringLiteral("controller"), page ? page->controller : QString());
        screen = state;
    }
    QJsonObject report{
        {QStringLiteral("stack"), QJsonArray::fromStringList(router.stack())},
        {QStringLiteral("top"), top(world)},
        {QStringLiteral("screen"), screen},
        {QStringLiteral("dialog"), dialog(world)},
        {QStringLiteral("toast"), world.dialogs.toasts()->lastShown()},
        {QStringLiteral("toastAction"), world.dialogs.toasts()->actionTitle()},
        {QStringLiteral("reminders"), reminders()},
        {QStringLiteral("player"), player(world, controller)},
        {QStringLiteral("keysTo"), keyReceiver(world)},
        {QStringLiteral("window"), window(world)},
        {QStringLiteral("process"), process()},
        {QStringLiteral("display"), display(world)},
        {QStringLiteral("sinceExecMs"), StartUpWatch::sinceExecMs()},
        {QStringLiteral("startUp"), world.startUp ? QJsonValue(world.startUp->report()) : QJsonValue()},
    };
    // The guide grid on top: its own report under its own key.
    if (page && page->name == PageTable::guideScreen && controller)
        report.insert(QStringLiteral("guide"), controller->reportState());
    return report;
}
