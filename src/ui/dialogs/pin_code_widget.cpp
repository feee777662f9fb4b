/*
 * Checks the typed PIN through PinAttempts and runs the unlock action on a match. Whenever the
 * remaining wait changes, updateWait() copies it into m_secondsLeft, which message() reads, and
 * the countdown calls it again each second until nothing is left. Closing is final: once m_closed
 * is set, checkPin() and close() do nothing.
 */
#include "ui/dialogs/pin_code_widget.h"

#include "repositories/util_repository.h"
#include "ui/focus/physical_key.h"

PinCodeWidget::PinCodeWidget(PinAttempts attempts, QString pin, QString waitText, std::function<void()> onUnlocked,
                             QObject *parent)
    : QObject(parent), m_attempts(std::move(attempts)), m_pin(std::move(pin)), m_waitText(std::move(waitText)),
      m_onUnlocked(std::move(onUnlocked))
{
    // Precise: a coarse timer may tick early and show the same second twice.
    m_countdown.setTimerType(Qt::PreciseTimer);
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &PinCodeWidget::updateWait);
    // A wait earned before (also before a restart) shows as soon as the prompt opens.
    updateWait();
}

void PinCodeWidget::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

QString PinCodeWidget::message() const
{
    // The wait comes first because m_wrong stays set through it; the wrong-PIN text returns when
    // the count reaches 0.
    if (m_secondsLeft > 0)
        return m_waitText.arg(UtilRepository::getTimeStrFromSeconds(m_secondsLeft));
    return m_wrong ? kWrongPin : QString();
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
    const PinAttempts::Verdict verdict = m_attempts.check(m_text, m_pin);
    if (verdict == PinAttempts::Verdict::Right) {
        // Moved to a local because close() emits closed(), whose handler may destroy this object;
        // no member is touched afterwards.
        auto unlocked = std::move(m_onUnlocked);
        close();
        if (unlocked)
            unlocked();
        return;
    }
    setText(QString());
    // Stays true once set, so a verdict that is neither Right nor Wrong doesn't clear it.
    m_wrong = m_wrong || verdict == PinAttempts::Verdict::Wrong;
    updateWait();
    Q_EMIT wrongChanged();
}

void PinCodeWidget::updateWait()
{
    const int left = m_attempts.secondsLeft();
    // Starting a running timer would begin its second again, so it is started only when idle.
    if (left > 0 && !m_countdown.isActive())
        m_countdown.start();
    else if (left == 0)
        m_countdown.stop();
    if (left != m_secondsLeft) {
        m_secondsLeft = left;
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
    m_countdown.stop();
    Q_EMIT closed();
}
