/*
 * Builds the question shown for a failed load. The failure's kind picks a string key from a table,
 * and the resulting text goes to the YesNoDialog base as its message. The base handles selection,
 * keys and closing, so only the address and button 0's title are kept here.
 */
#include "ui/dialogs/load_failure_dialog.h"

#include "ui/shell/app_strings.h"

namespace {

using Kind = LoadFailure::Kind;

struct ReasonText {
    Kind kind;
    const char *key;
};

constexpr ReasonText kReasonTexts[] = {
    {Kind::Refused, "load_failed_refused"},          {Kind::Unreachable, "load_failed_unreachable"},
    {Kind::TimedOut, "load_failed_timed_out"},       {Kind::NotFound, "load_failed_not_found"},
    {Kind::ServerError, "load_failed_server_error"}, {Kind::NotAPlaylist, "load_failed_not_playlist"},
    {Kind::LoginRefused, "load_failed_login"},
};

} // namespace

LoadFailureDialog::LoadFailureDialog(const LoadFailure &failure, const AppStrings &strings, std::function<void()> retry,
                                     std::function<void()> changePlaylist, QObject *parent)
    : YesNoDialog(reasonText(failure, strings), strings.text(QStringLiteral("retry")), QString(), std::move(retry),
                  parent, strings.text(QStringLiteral("load_failed"))),
      m_address(failure.address), m_noTitle(strings.text(QStringLiteral("change_playlist")))
{
    // The base constructor takes only the yes action, so button 0's action is set separately.
    setNoAction(std::move(changePlaylist));
}

QString LoadFailureDialog::reasonText(const LoadFailure &failure, const AppStrings &strings)
{
    for (const ReasonText &reason : kReasonTexts) {
        // A kind without a row ends in an empty message. With httpStatus 503, "@status" becomes
        // "503"; a text without that mark stays unchanged.
        if (reason.kind == failure.kind)
            return strings.text(QLatin1String(reason.key))
                .replace(QStringLiteral("@status"), QString::number(failure.httpStatus));
    }
    return QString();
}
