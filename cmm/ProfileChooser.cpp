// The profile choosers of the interface (combo boxes of the working, display,
// registered and system-folder profiles) and the display profile name of a
// widget's screen. Kept apart from the registry's display profiles so that
// programs without widgets link the registry without the widget library.
#include "cmm/ProfileRegistry.h"

#include "cmm/IccProfile.h"
#include "core/Locations.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace Zorpa::DataStorage {

QString cManagerCMM_Profile::ScreenIndexText(const QWidget* widget)
{
    int index = -1;
    if (widget && qobject_cast<QApplication*>(QCoreApplication::instance()))
        index = QApplication::desktop()->screenNumber(widget);
    return QStringLiteral("*SCREEN%1").arg(std::max(index, 0));
}

namespace {

struct sChooserFile
{
    QString path;
    CMM::cProfile::ptr_t profile;
};

// The loadable profiles of the system colour folder, one per display name:
// two files of one name would give two items of the one registry name "~"
// + name, and picking the second would replace the first's profile under
// that name. The first file in folder order is kept.
QList<sChooserFile> SystemFolderProfiles()
{
    QList<sChooserFile> result;
    QSet<QString> names;
    for (const QString& path : Locations::FindFiles(Locations::ColorProfiles, QStringLiteral("*.icm;*.icc"))) {
        CMM::cProfile::ptr_t p = CMM::cIccProfile::FromFile(path);
        if (!p || names.contains(p->Description()))
            continue;
        names.insert(p->Description());
        result.append({path, p});
    }
    return result;
}

// The 1-based display number shown for a display profile's name: the whole
// number after "*SCREEN" ("*SCREEN10" is display 11, not 2).
int DisplayNumber(const QString& name)
{
    bool ok = false;
    const int index = name.mid(7).toInt(&ok);
    if (ok && index >= 0)
        return index + 1;
    return name.size() > 7 ? name.at(7).digitValue() + 1 : 1;
}

// Adds an item, with a separator before it when asked and the chooser is
// not empty.
void AddItem(QComboBox* chooser, bool separator, const QString& text, const QString& name,
             const QString& path = QString())
{
    if (separator && chooser->count() > 0)
        chooser->insertSeparator(chooser->count());
    chooser->addItem(text, name);
    if (!path.isEmpty())
        chooser->setItemData(chooser->count() - 1, path, Qt::UserRole + 1);
}

} // namespace

void cManagerCMM_Profile::FillProfileChooser(QComboBox* chooser, int model, bool withWorking, bool withDisplays)
{
    if (!chooser)
        return;
    QMutexLocker lock(&CMMRegistryMutex());
    const bool dynamic = DynamicProfiles();
    chooser->clear();
    QChar mark = QLatin1Char('+');
    bool pendingSeparator = false;
    auto workingItem = [&](int m) {
        QString name, label;
        WorkingProfileAndLabel(m, name, label);
        const CMM::cProfile::ptr_t p = FindProfile(name);
        const QString shown = p ? p->Description() : name;
        const QString text =
            label.isEmpty() ? shown : QCoreApplication::translate("Profiles", "Working %1 - %2").arg(label, shown);
        AddItem(chooser, false, text, name);
    };
    if (model != 0) {
        if (withWorking) {
            workingItem(model);
            mark = QChar();
        }
        for (auto it = table_.constBegin(); it != table_.constEnd(); ++it) {
            const QString& name = it.key();
            if (name.startsWith(QLatin1Char('~')) && !dynamic)
                continue;
            const bool display = name.contains(QLatin1String("*SCREEN"));
            if (display && !withDisplays)
                continue;
            if (ModelOfProfile(it->Profile().get()) != model)
                continue;
            pendingSeparator = name.at(0) != mark;
            if (pendingSeparator)
                mark = name.at(0);
            QString text = it->Profile()->Description();
            if (display)
                text = QCoreApplication::translate("Profiles", "Display%1 - %2").arg(DisplayNumber(name)).arg(text);
            AddItem(chooser, pendingSeparator, text, name);
        }
        if (dynamic) {
            for (const sChooserFile& f : SystemFolderProfiles()) {
                if (ModelOfProfile(f.profile.get()) != model)
                    continue;
                const QString name = QLatin1Char('~') + f.profile->Description();
                if (FindProfile(name))
                    continue;
                pendingSeparator = mark != QLatin1Char('~');
                mark = QLatin1Char('~');
                AddItem(chooser, pendingSeparator, f.profile->Description(), name, f.path);
            }
        }
        return;
    }

    if (withWorking) {
        workingItem(ColorSpace_RGB);
        workingItem(ColorSpace_CMYK);
        workingItem(ColorSpace_Gray);
    }
    struct sCandidate
    {
        QString text, name, path;
        int model, rank;
    };
    static const int kRank[] = {0, 3, 1, 2, 0}; // by ColorSpace: Gray 3, RGB 1, CMYK 2, Lab 0
    QList<sCandidate> candidates;
    for (auto it = table_.constBegin(); it != table_.constEnd(); ++it) {
        const QString& name = it.key();
        if ((name.startsWith(QLatin1Char('~')) && !dynamic) || name.contains(QLatin1String("*SCREEN")))
            continue;
        const int m = ModelOfProfile(it->Profile().get());
        if (m >= 1 && m <= 4)
            candidates.append({it->Profile()->Description(), name, QString(), m, kRank[m]});
    }
    if (dynamic) {
        for (const sChooserFile& f : SystemFolderProfiles()) {
            const int m = ModelOfProfile(f.profile.get());
            const QString name = QLatin1Char('~') + f.profile->Description();
            if (m >= 1 && m <= 4 && !FindProfile(name))
                candidates.append({f.profile->Description(), name, f.path, m, kRank[m]});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const sCandidate& a, const sCandidate& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.name < b.name;
    });
    bool first = true;
    int lastModel = -1;
    QChar lastMark;
    for (const sCandidate& c : candidates) {
        const bool separator = (first && withWorking) || c.model != lastModel || c.name.at(0) != lastMark;
        AddItem(chooser, separator, c.text, c.name, c.path);
        first = false;
        lastModel = c.model;
        lastMark = c.name.at(0);
    }
}

CMM::cProfile::ptr_t cManagerCMM_Profile::GetChooserProfile(QComboBox* chooser)
{
    if (!chooser || chooser->currentIndex() < 0)
        return CMM::cProfile::ptr_t();
    const QString name = chooser->currentData(Qt::UserRole).toString();
    if (name.isEmpty())
        return CMM::cProfile::ptr_t();
    if (HasProfile(name) || !name.startsWith(QLatin1Char('~')))
        return FindProfile(name);
    if (CMM::cProfile::ptr_t p = FindProfile(name))
        return p;
    const QString path = chooser->currentData(Qt::UserRole + 1).toString();
    if (name.startsWith(QLatin1Char('~')) && !path.isEmpty())
        return FindProfile(ImportProfile(path, QLatin1Char('~'), 0));
    return CMM::cProfile::ptr_t();
}

} // namespace Zorpa::DataStorage
