/*
 * Keeps one adult category unlocked while the selection stays on it, and puts a PIN prompt before
 * the action otherwise. enterCategory or markOpen records the id; setCurrent drops it once the
 * selection has reached that category and left again.
 */
#include "ui/screens/parental_gate.h"

#include "repositories/util_repository.h"
#include "ui/dialogs/dialog_host.h"

ParentalGate::~ParentalGate()
{
    if (m_prompt)
        m_prompt->cancel();
}

void ParentalGate::afterPinIf(bool locked, std::function<void()> action)
{
    m_dialogs.afterPinIf(locked, std::move(action));
    // Kept so that the destructor can cancel the prompt, whose action may capture this.
    if (locked)
        m_prompt = m_dialogs.pin();
}

void ParentalGate::enterCategory(const CategoryModelPtr &category, std::function<void()> enter)
{
    if (!category)
        return;
    const bool adult = UtilRepository::isAdult(category->title);
    // The open category taken again (dropped in another place, say) stays open.
    const bool open = adult && currentIsOpen() && category->id == m_openId;
    afterPinIf(adult && !open, [this, id = category->id, adult, enter = std::move(enter)] {
        if (adult) {
            m_openId = id;
            // False while the old category is still current, so that setCurrent() does not close
            // the new one too early.
            m_openSeen = m_currentId == id;
        }
        enter();
    });
}

void ParentalGate::setCurrent(const CategoryModelPtr &category)
{
    m_currentId = category ? category->id : QString();
    if (m_openId.isEmpty())
        return;
    if (m_currentId == m_openId) {
        m_openSeen = true;
    } else if (m_openSeen) {
        // With 7 opened while 3 is current, a report of 3 changes nothing, 7 marks it seen, and 3
        // again closes it.
        m_openId.clear();
        m_openSeen = false;
    }
}

bool ParentalGate::currentIsOpen() const
{
    return !m_openId.isEmpty() && m_currentId == m_openId;
}

void ParentalGate::openItem(bool itemAdult, std::function<void()> open)
{
    afterPinIf(itemAdult && !currentIsOpen(), std::move(open));
}

void ParentalGate::markOpen(const CategoryModelPtr &category)
{
    if (!category || !UtilRepository::isAdult(category->title))
        return;
    m_openId = category->id;
    m_openSeen = m_currentId == m_openId;
}
