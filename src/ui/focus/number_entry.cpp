/*
 * Collects digits in m_typed until the single-shot timer or Enter calls commit(), which emits the
 * number.
 */
#include "ui/focus/number_entry.h"

#include "ui/focus/physical_key.h"

NumberEntry::NumberEntry(QObject *parent) : QObject(parent)
{
    m_commit.setSingleShot(true);
    m_commit.setInterval(kCommitMs);
    connect(&m_commit, &QTimer::timeout, this, &NumberEntry::commit);
}

bool NumberEntry::handleKey(int key)
{
    const int digit = PhysicalKey::digitOf(PhysicalKey::Key(key));
    if (digit >= 0) {
        // A seventh digit is dropped but still restarts the wait below. Six digits always fit an
        // int.
        if (m_typed.size() < kMaxDigits)
            m_typed.append(QChar(u'0' + digit));
        Q_EMIT typedChanged();
        m_commit.start();
        return true;
    }
    if (key == PhysicalKey::Enter && !m_typed.isEmpty()) {
        commit();
        return true;
    }
    return false;
}

void NumberEntry::commit()
{
    m_commit.stop();
    const int number = m_typed.toInt();
    // Cleared before entered(), so its handlers already see an empty entry.
    m_typed.clear();
    Q_EMIT typedChanged();
    Q_EMIT entered(number);
}
