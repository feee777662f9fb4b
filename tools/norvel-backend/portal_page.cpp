/*
 * Builds the portal's HTML as text, with no template engine and no script. Small helpers each
 * return one fragment; render() and renderSignIn() join the fragments into a body, encode it as
 * UTF-8 and set it between the fixed head and tail. The forms carry the device's MAC and key in
 * hidden fields, because the server keeps no session here: each post has to prove itself again.
 * The field names and paths written here are the ones PortalRoutes reads, so both must change
 * together.
 */
#include "portal_page.h"

namespace {

// Joined to the page as raw bytes, never through arg(), so a percent sign in the styles needs no
// care. It leaves body and main open for kTail to close.
const char kHead[] = R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Norvel IPTV Pro: playlists</title>
<style>
body{margin:0;font:15px/1.5 system-ui,sans-serif;background:#14131a;color:#ececf1}
main{max-width:780px;margin:0 auto;padding:24px}
h1{font-size:24px;margin:0}
h2{font-size:18px;margin:28px 0 8px}
.muted{color:#9d9bab}
.notice{background:#5b1f28;border-radius:6px;padding:8px 12px}
.card{background:#211e2e;border-radius:6px;padding:12px;margin:8px 0}
.row{display:flex;flex-wrap:wrap;gap:8px;align-items:center;margin:0}
.row+.row{margin-top:8px}
input[type=text],input[type=url],input[type=password]{flex:1 1 180px;padding:6px 8px;border:1px solid #3b384f;
border-radius:4px;background:#14131a;color:inherit}
button{padding:6px 14px;border:0;border-radius:4px;background:#1abeb4;color:#000;font-weight:600;cursor:pointer}
button.delete{background:#7b2b35;color:#fff}
.tag{padding:0 8px;border-radius:10px;background:#3b384f;font-size:12px}
.url{word-break:break-all}
</style>
</head>
<body>
<main>
)";

const char kTail[] = "</main>\n</body>\n</html>\n";

// Needed in every form that posts: without these two fields authorise() finds no pair and refuses
// the request.
QString hiddenFields(const Device &device)
{
    return QStringLiteral("<input type=\"hidden\" name=\"mac_address\" value=\"%1\">"
                          "<input type=\"hidden\" name=\"device_key\" value=\"%2\">")
        .arg(PortalPage::escape(device.mac), PortalPage::escape(device.deviceKey));
}

// A browser sends nothing for an unticked box, so the server reads a missing "protected" field as
// off; there is no value for "no".
QString protectedBox(bool checked)
{
    return QStringLiteral(
               "<label><input type=\"checkbox\" name=\"protected\" value=\"1\"%1> Hide the URL in the app</label>")
        .arg(checked ? QStringLiteral(" checked") : QString());
}

// One card with two separate forms, since saving and deleting post to different paths. Both repeat
// the hidden pair and the playlist's id, which is why %2 and %3 occur twice in the text.
QString ownPlaylist(const Device &device, const PlaylistRow &row)
{
    const QString id = QStringLiteral("<input type=\"hidden\" name=\"playlist_id\" value=\"%1\">").arg(row.id);
    // All seven values go into a single arg() call, which fills the places in one pass. With
    // chained calls a playlist named "50%1" would have its own "%1" replaced by a later value.
    return QStringLiteral("<div class=\"card\">\n"
                          "<form class=\"row\" method=\"post\" action=\"%1\">%2%3"
                          "<input type=\"text\" name=\"name\" value=\"%4\" aria-label=\"Name\" required>"
                          "<input type=\"url\" name=\"url\" value=\"%5\" aria-label=\"URL\" required>"
                          "%6<button type=\"submit\">Save</button></form>\n"
                          "<form class=\"row\" method=\"post\" action=\"%7\">%2%3"
                          "<button type=\"submit\" class=\"delete\">Delete</button></form>\n"
                          "</div>\n")
        .arg(QLatin1String(kPortalEditPath), hiddenFields(device), id, PortalPage::escape(row.name),
             PortalPage::escape(row.url), protectedBox(row.isProtected), QLatin1String(kPortalDeletePath));
}

// Has no form and no id, as PortalRoutes refuses to change a demo playlist anyway.
QString demoPlaylist(const PlaylistRow &row)
{
    return QStringLiteral("<div class=\"card\"><strong>%1</strong> <span class=\"tag\">Demo</span>"
                          "<div class=\"url muted\">%2</div></div>\n")
        .arg(PortalPage::escape(row.name), PortalPage::escape(row.url));
}

// Both forms post to the same path; the hidden "kind" field tells PortalRoutes::add() which set of
// fields to read. The "required" marks only help in the browser, so the server checks the values
// again.
QString addForms(const Device &device)
{
    return QStringLiteral(
               "<h2>Add an M3U playlist</h2>\n"
               "<form class=\"card row\" method=\"post\" action=\"%1\">%2"
               "<input type=\"hidden\" name=\"kind\" value=\"m3u\">"
               "<input type=\"text\" name=\"name\" placeholder=\"Name\" aria-label=\"Name\" required>"
               "<input type=\"url\" name=\"url\" placeholder=\"http://server:8080/playlist.m3u\" "
               "aria-label=\"M3U URL\" required>"
               "%3<button type=\"submit\">Add</button></form>\n"
               "<h2>Add an Xtream Codes account</h2>\n"
               "<form class=\"card row\" method=\"post\" action=\"%1\">%2"
               "<input type=\"hidden\" name=\"kind\" value=\"xtream\">"
               "<input type=\"text\" name=\"name\" placeholder=\"Name\" aria-label=\"Name\" required>"
               "<input type=\"text\" name=\"server\" placeholder=\"http://server:8080\" aria-label=\"Server\" required>"
               "<input type=\"text\" name=\"username\" placeholder=\"User name\" aria-label=\"User name\" required>"
               "<input type=\"password\" name=\"password\" placeholder=\"Password\" aria-label=\"Password\" "
               "autocomplete=\"off\" required>"
               "%3<button type=\"submit\">Add</button></form>\n")
        .arg(QLatin1String(kPortalAddPath), hiddenFields(device), protectedBox(false));
}

} // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped a second time:
// "a&b" becomes seven characters. Other UTF-16 units are copied as they are, which keeps surrogate
// pairs whole. Call it once per value, at the point where the value enters the HTML.
QString PortalPage::escape(const QString &text)
{
    QString out;
    // A lower bound only; the text grows past it when something is escaped.
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray PortalPage::render(const PortalView &view)
{
    // The MAC is shown, while the key goes only into the hidden fields.
    QString body = QStringLiteral("<h1>Your playlists</h1>\n<p class=\"muted\">Device <code>%1</code></p>\n")
                       .arg(escape(view.device.mac));
    if (!view.notice.isEmpty())
        body += QStringLiteral("<p class=\"notice\">%1</p>\n").arg(escape(view.notice));
    // Speaks of the device's own playlists, so it appears even when demo playlists follow.
    if (view.playlists.isEmpty())
        body += QStringLiteral("<p class=\"muted\">No playlists of your own yet: add one below.</p>\n");
    for (const PlaylistRow &row : view.playlists)
        body += ownPlaylist(view.device, row);
    // With no demo playlists the heading is left out too.
    if (!view.demos.isEmpty()) {
        body += QStringLiteral("<h2>Demo playlists</h2>\n");
        for (const PlaylistRow &row : view.demos)
            body += demoPlaylist(row);
    }
    body += addForms(view.device);
    return QByteArray(kHead) + body.toUtf8() + QByteArray(kTail);
}

QByteArray PortalPage::renderSignIn(const QString &notice)
{
    QString body =
        QStringLiteral("<h1>Your playlists</h1>\n"
                       "<p class=\"muted\">Sign in with the MAC address and device key the app shows.</p>\n");
    if (!notice.isEmpty())
        body += QStringLiteral("<p class=\"notice\">%1</p>\n").arg(escape(notice));
    // Sent with GET, so the pair lands in the query of the page address, where
    // PortalRoutes::page() reads it; the redirect after a successful form leads to an address of
    // the same shape.
    body += QStringLiteral("<form class=\"card row\" method=\"get\" action=\"%1\">"
                           "<input type=\"text\" name=\"mac_address\" placeholder=\"MAC address\" "
                           "aria-label=\"MAC address\" required>"
                           "<input type=\"password\" name=\"device_key\" placeholder=\"Device key\" "
                           "aria-label=\"Device key\" required>"
                           "<button type=\"submit\">Sign in</button></form>\n")
                .arg(QLatin1String(kPortalPagePath));
    return QByteArray(kHead) + body.toUtf8() + QByteArray(kTail);
}
