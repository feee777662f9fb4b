#include "ui/dialogs/pin_code_widget.h"

#include "ui/focus/physical_key.h"

PinCodeWidget::PinCodeWidget(QString pin, std::function<void()> onUnlocked, QObject *parent)
    : QObject(parent), m_pin(std::move(pin)), m_onUnlocked(std::move(onUnlocked))
{
}

void PinCodeWidget::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

bool PinCodeWidget::handleKey(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Enter:
        checkPin();
        return true;
    case PhysicalKey::Escape:
        cancel();
        return true;
    default:
        return false;
    }
}

void PinCodeWidget::checkPin()
{
    if (m_closed)
        return;
    if (m_text == m_pin) {
        auto unlocked = std::move(m_onUnlocked);
        close();
        if (unlocked)
            unlocked();
        return;
    }
    setText(QString());
    if (!m_wrong) {
        m_wrong = true;
        Q_EMIT wrongChanged();
    }
}

void PinCodeWidget::cancel()
{
    close();
}

void PinCodeWidget::close()
{
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closed();
}
