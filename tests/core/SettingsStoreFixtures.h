// Test fixtures for the three settings stores: each gives an ISettings to
// write into and can reopen it from its backing medium (a new QSettings on
// the same INI file, a new XML store loaded from the written bytes; the
// in-memory store is its own medium).
#pragma once

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "core/SettingsXML.h"

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace ZorpaTest {

struct IniStore
{
    static constexpr const char* kName = "Ini";
    QTemporaryDir dir;
    std::unique_ptr<QSettings> qs;
    std::unique_ptr<Zorpa::TSettings<QSettings>> store;

    IniStore() { Open(); }
    QString FilePath() const { return dir.path() + QStringLiteral("/settings.ini"); }
    void Open()
    {
        qs = std::make_unique<QSettings>(FilePath(), QSettings::IniFormat);
        store = std::make_unique<Zorpa::TSettings<QSettings>>(qs.get());
    }
    Zorpa::ISettings* get() { return store.get(); }
    void Reopen()
    {
        store->sync();
        store.reset();
        qs.reset();
        Open();
    }
};

struct MapStore
{
    static constexpr const char* kName = "Map";
    Zorpa::SettingsMap map;
    Zorpa::ISettings* get() { return &map; }
    void Reopen() {}
};

struct XmlStore
{
    static constexpr const char* kName = "Xml";
    QByteArray bytes;
    std::unique_ptr<Zorpa::SettingsXML> store = std::make_unique<Zorpa::SettingsXML>(&bytes, false);
    Zorpa::ISettings* get() { return store.get(); }
    void Reopen()
    {
        store->sync();
        store.reset();
        store = std::make_unique<Zorpa::SettingsXML>(&bytes, true);
    }
};

} // namespace ZorpaTest
