#pragma once

#include "records/category_model.h"

#include <QPointer>
#include <QString>

#include <functional>

class DialogHost;
class PinCodeWidget;

// Where the parental PIN stands on one browser screen. An adult category is entered
// only after the right PIN and then counts as open while it stays the current one;
// an adult item asks for the PIN before it becomes current unless it sits in the open
// category. A category that becomes current any other way (the list reordered or
// reloaded under the selection) is not open, so its items still ask. A prompt still
// open when the screen goes is cancelled: its action belonged to the screen.
// UI thread only.
class ParentalGate {
public:
    explicit ParentalGate(DialogHost &dialogs) : m_dialogs(dialogs) {}
    ~ParentalGate();
    ParentalGate(const ParentalGate &) = delete;
    ParentalGate &operator=(const ParentalGate &) = delete;

    // Runs enter at once for a category that is not adult, else after the right PIN.
    void enterCategory(const CategoryModelPtr &category, std::function<void()> enter);
    // The screen's current category now. The open category closes once another one is current.
    void setCurrent(const CategoryModelPtr &category);
    // Runs open at once unless itemAdult and the current category is not the open one.
    void openItem(bool itemAdult, std::function<void()> open);
    // The category counts as entered with the PIN: another screen took it for this one.
    void markOpen(const CategoryModelPtr &category);

private:
    bool currentIsOpen() const;
    void afterPinIf(bool locked, std::function<void()> action);

    DialogHost &m_dialogs;
    QPointer<PinCodeWidget> m_prompt;
    QString m_currentId;
    QString m_openId;        // the adult category entered with the PIN
    bool m_openSeen = false; // it has been the current one since
};
