// Guards that block the signals of widgets while code fills them.
//
// BlockSignals and BlockSignalsList block every given object whose signals
// are not blocked yet and return a list of those; destroying the list
// unblocks the ones that still exist. Objects that were blocked already are
// left alone, so they stay blocked afterwards.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <initializer_list>

namespace Zorpa {

class SignalBlockerList
{
public:
    SignalBlockerList() = default;
    SignalBlockerList(SignalBlockerList&& other) noexcept;
    SignalBlockerList& operator=(SignalBlockerList&& other) noexcept;
    // A copy would unblock twice, the first time too early.
    SignalBlockerList(const SignalBlockerList&) = delete;
    SignalBlockerList& operator=(const SignalBlockerList&) = delete;
    ~SignalBlockerList();

    // Blocks `object` when it exists and is not blocked, and keeps it.
    void Add(QObject* object);
    // Unblocks every kept object that still exists now; the list is empty
    // afterwards.
    void Release();

    int size() const { return m_objects.size(); }
    bool isEmpty() const { return m_objects.isEmpty(); }

private:
    QList<QPointer<QObject>> m_objects;
};

SignalBlockerList BlockSignals(QObject* object);
SignalBlockerList BlockSignalsList(std::initializer_list<QObject*> objects);
SignalBlockerList BlockSignalsList(const QList<QObject*>& objects);

} // namespace Zorpa
