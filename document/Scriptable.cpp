// Scriptable base: construction rules of the tag and the Qt identity.
#include "document/Scriptable.h"

namespace Zorpa::Document {

Scriptable::Scriptable() : QObject(nullptr), RefCounted<LockingStrategy>(), Tagged() {}

Scriptable::Scriptable(const Scriptable& source) : QObject(source.parent()), RefCounted<LockingStrategy>(), Tagged()
{
    setObjectName(source.objectName());
}

Scriptable::~Scriptable() = default;

bool Scriptable::eventFilter(QObject*, QEvent*) { return false; }

BaseAutomationUI* Scriptable::CreateUI(const UIContext&) const { return nullptr; }

void Scriptable::SaveParams(SettingsGroupRW&) const {}

void Scriptable::LoadParams(const SettingsGroupRO&) {}

} // namespace Zorpa::Document
