/*
 * Passes texts between QML and the system clipboard through Qt; copy() builds on setText() and
 * adds an optional toast.
 */
#include "ui/shell/clipboard.h"

#include "ui/shell/my_app.h"

#include <QClipboard>
#include <QGuiApplication>

void Clipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString Clipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void Clipboard::copy(const QString &text, const QString &toastText)
{
    setText(text);
    if (!toastText.isEmpty())
        MyApp::instance()->dialogs().showToast(toastText);
}
