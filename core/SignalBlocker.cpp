// Guards that block the signals of objects for a scope.
#include "core/SignalBlocker.h"

namespace Zorpa {

SignalBlockerList::SignalBlockerList(SignalBlockerList&& other) noexcept : m_objects(std::move(other.m_objects))
{
    // Emptied here so that the other list's destructor unblocks nothing; from now on this list
    // alone ends the blocking.
    other.m_objects.clear();
}

SignalBlockerList& SignalBlockerList::operator=(SignalBlockerList&& other) noexcept
{
    if (this != &other) {
        // Objects this list still holds are unblocked first; overwriting them would leave them
        // blocked with nobody to undo it.
        Release();
        m_objects = std::move(other.m_objects);
        other.m_objects.clear();
    }
    return *this;
}

SignalBlockerList::~SignalBlockerList() { Release(); }

void SignalBlockerList::Add(QObject* object)
{
    // An object added twice, or already blocked by an outer guard, is skipped, so the guard that
    // blocked it first decides when its signals return.
    if (!object || object->signalsBlocked())
        return;
    object->blockSignals(true);
    m_objects.append(QPointer<QObject>(object));
}

void SignalBlockerList::Release()
{
    for (const QPointer<QObject>& p : m_objects) {
        if (p) // skipped when destroyed meanwhile
            p->blockSignals(false);
    }
    m_objects.clear();
}

SignalBlockerList BlockSignals(QObject* object)
{
    SignalBlockerList list;
    list.Add(object);
    return list;
}

SignalBlockerList BlockSignalsList(std::initializer_list<QObject*> objects)
{
    SignalBlockerList list;
    for (QObject* o : objects)
        list.Add(o);
    return list;
}

SignalBlockerList BlockSignalsList(const QList<QObject*>& objects)
{
    SignalBlockerList list;
    for (QObject* o : objects)
        list.Add(o);
    return list;
}

} // namespace Zorpa
