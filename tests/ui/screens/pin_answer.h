#pragma once

#include "ui/dialogs/dialog_host.h"

// Types pin into the open PIN prompt and checks it, as a person does; false when no
// prompt is open.
inline bool answerPin(DialogHost &dialogs, const char *pin)
{
    PinCodeWidget *prompt = dialogs.pin();
    if (!prompt)
        return false;
    prompt->setText(QString::fromLatin1(pin));
    prompt->checkPin();
    return true;
}
