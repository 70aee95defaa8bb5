// Base of every document object that a property panel or a named command can
// address: the document, its metadata, layers, effects, adjustments, blend
// settings, paths and selections.
//
// A Scriptable is a QObject (class name, object name, meta-object), carries an
// intrusive atomic reference count (RefCounted) so that the document, the undo
// history, the scene graph and the panels can share it, and draws a
// process-wide tag (Tagged) at every construction, copies included.
//
// Sharing is copy-on-write: hold objects through ScriptablePtr<T> (each class
// names it ptr_t) and call Detach() on every holder on the way down to the
// object you change. Detach clones through the virtual Clone(), so a holder
// typed as a base class still gets a copy of the full object. Clones are
// shallow: members held by shared pointers stay shared until detached in turn.
//
// Trap: Qt parent ownership is not used for lifetime. An object is deleted
// when its last holder lets go; never give a Scriptable a Qt parent that
// would delete it as well.
#pragma once

#include "datastorage/RefCounted.h"

#include <QObject>

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

namespace Zorpa::Document {

class BaseAutomationUI;
class Layer;

// What a panel needs to find its object in the document again: for blend
// settings the layer, for a layer effect the layer and the effect's index in
// the layer's effect list (-1 when it does not apply).
struct UIContext
{
    Layer* layer = nullptr;
    int index = -1;
};

// Name under which the meta-object cast finds the reference-count part.
using LockingStrategy = MultiThreadedLocks;

// Clone policy of holders of Scriptable objects: the virtual Clone() makes a
// copy of the full dynamic type, cast back to the holder's type.
template <class T>
struct CloneViaScriptable
{
    static T* Clone(const T& object) { return static_cast<T*>(object.Clone()); }
};

// The shared pointer of every Scriptable class (Layer::ptr_t,
// DocumentData::ptr_t, ...). Works with forward-declared T as long as the
// holder is only declared, not copied or destroyed, where T is incomplete.
template <class T>
using ScriptablePtr = SharedPtr<T, CloneViaScriptable<T>>;

class Scriptable : public QObject, public RefCounted<LockingStrategy>, public Tagged
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<Scriptable>;

    // No Qt parent, count 0, fresh tag.
    Scriptable();
    // Source's Qt parent and object name; count 0 and a fresh tag, never the
    // source's. Derived copy constructors call it and then copy (share) their
    // own members.
    Scriptable(const Scriptable& source);
    Scriptable& operator=(const Scriptable&) = delete;
    ~Scriptable() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A new heap copy of the full object (count 0, fresh tag).
    virtual Scriptable* Clone() const = 0;
    // The object's property panel without a Qt parent (the caller owns it),
    // or null when the class has none. context is whatever the class needs
    // to find itself in the document again (the layer, an effect index...).
    virtual BaseAutomationUI* CreateUI(const UIContext& context) const;
    // Parameters as keys and values of a settings group; the base has none.
    virtual void SaveParams(SettingsGroupRW& group) const;
    virtual void LoadParams(const SettingsGroupRO& group);
};

} // namespace Zorpa::Document
